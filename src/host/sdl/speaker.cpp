// The PC speaker as a square wave through SDL audio. The audio device opens at
// a tone and closes again once the speaker has been silent for kCloseAfterMs:
// an open device keeps the audio library's threads running and the sound
// server mixing a stream of silence, so a program that beeps once would never
// be idle again. Closing means SDL_CloseAudioDevice and leaving SDL's audio
// altogether (its device-watching thread too), not pausing; the event wait
// does it (SpeakerCloseIfDue), so no thread or timer of ours is involved.
// Where there is no device, tones are silent and the program runs on as if
// the speaker were unplugged. Nothing here ever waits for audio.
//
// The audio libraries under SDL leave traces of their own where no sound
// server runs: libpulse makes ~/.config/pulse and a directory in /tmp when
// the session has no XDG_RUNTIME_DIR, and ALSA prints its errors on stderr.
// QuietAudioLibraries keeps both out where that changes nothing that works.
//
// Relies on SDL2's audio subsystem; the callback runs on SDL's audio thread
// and reads only the atomics.
#include "host/sdl/speaker.h"

#include <SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <string>

#include "host/host.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int16_t kAmplitude = 4000;
// Long enough that a run of beeps (a key held at a full field) keeps one
// device, short enough that the program is soon idle again.
constexpr uint64_t kCloseAfterMs = 1000;
// libpulse's socket of a system-wide sound server.
constexpr const char* kSystemPulseServer = "unix:/run/pulse/native";

struct SpeakerState {
    SDL_AudioDeviceID device = 0;
    bool unavailable = false;
    bool quieted = false;
    bool sounding = false;
    uint64_t silentSinceMs = 0;
    int rate = kSampleRate;
    double phase = 0.0;  // audio thread only
    std::atomic<double> hz{0.0};
    std::atomic<uint64_t> samples{0};
};

SpeakerState state;

void FillSquareWave(void*, Uint8* stream, int length) {
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const int count = length / static_cast<int>(sizeof(int16_t));
    const double hz = state.hz.load(std::memory_order_relaxed);
    const double step = hz > 0.0 ? hz / state.rate : 0.0;
    for (int i = 0; i < count; ++i) {
        state.phase += step;
        if (state.phase >= 1.0) state.phase -= 1.0;
        samples[i] = step > 0.0 ? (state.phase < 0.5 ? kAmplitude : -kAmplitude) : 0;
    }
    state.samples.fetch_add(static_cast<uint64_t>(count), std::memory_order_relaxed);
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports every configuration it could not use on stderr, even when the
// audio library then falls back to another driver or the speaker just stays
// silent. The library stays loaded, so its handler stays valid.
void SilenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(IgnoreAlsaError);
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Without XDG_RUNTIME_DIR, libpulse makes ~/.config/pulse and a directory in
// /tmp for a per-user server's socket. A per-user server in such a session
// would have made ~/.config/pulse itself; where that does not exist, only a
// system-wide server can answer, so libpulse is pointed at that one.
void KeepPulseFromMakingDirectories() {
    if (SDL_getenv("PULSE_SERVER") || SDL_getenv("XDG_RUNTIME_DIR")) return;
    const char* home = SDL_getenv("HOME");
    if (home && *home && IsDirectory(std::string(home) + "/.config/pulse")) return;
    SDL_setenv("PULSE_SERVER", kSystemPulseServer, 0);
}

void QuietAudioLibraries() {
    if (state.quieted) return;
    state.quieted = true;
    KeepPulseFromMakingDirectories();
    SilenceAlsa();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Brindlewick");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Speaker");
}

void OpenSpeaker() {
    if (state.device != 0 || state.unavailable) return;
    QuietAudioLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state.unavailable = true;
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = FillSquareWave;
    SDL_AudioSpec have{};
    state.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (state.device == 0) {
        state.unavailable = true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    state.rate = have.freq > 0 ? have.freq : kSampleRate;
    state.phase = 0.0;
    SDL_PauseAudioDevice(state.device, 0);
}

void CloseSpeaker() {
    if (state.device == 0) return;
    SDL_CloseAudioDevice(state.device);
    state.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void HostToneOn(double hz) {
    OpenSpeaker();
    state.hz.store(hz > 0.0 ? hz : 0.0, std::memory_order_relaxed);
    state.sounding = hz > 0.0;
    if (!state.sounding) state.silentSinceMs = HostMilliseconds();
}

void HostToneOff() {
    state.hz.store(0.0, std::memory_order_relaxed);
    if (state.sounding) state.silentSinceMs = HostMilliseconds();
    state.sounding = false;
}

int SpeakerMsUntilClose() {
    if (state.device == 0 || state.sounding) return -1;
    const uint64_t silent = HostMilliseconds() - state.silentSinceMs;
    return silent >= kCloseAfterMs ? 0 : static_cast<int>(kCloseAfterMs - silent);
}

void SpeakerCloseIfDue() {
    if (SpeakerMsUntilClose() == 0) CloseSpeaker();
}

bool SpeakerIsOpen() {
    return state.device != 0;
}

uint64_t SpeakerSamplesMade() {
    return state.samples.load(std::memory_order_relaxed);
}
