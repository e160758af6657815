// The PC speaker as a square wave through SDL audio. The audio device opens at
// the first tone; where there is none, tones are silent and the program runs
// on as if the speaker were unplugged. Nothing here ever waits for audio.
//
// Relies on SDL2's audio subsystem; the callback runs on SDL's audio thread
// and reads only the atomic frequency.
#include <SDL.h>

#include <atomic>

#include "host/host.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int16_t kAmplitude = 4000;

struct SpeakerState {
    SDL_AudioDeviceID device = 0;
    bool unavailable = false;
    int rate = kSampleRate;
    double phase = 0.0;  // audio thread only
    std::atomic<double> hz{0.0};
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
}

void OpenSpeaker() {
    if (state.device != 0 || state.unavailable) return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    SDL_PauseAudioDevice(state.device, 0);
}

}  // namespace

void HostToneOn(double hz) {
    OpenSpeaker();
    state.hz.store(hz > 0.0 ? hz : 0.0, std::memory_order_relaxed);
}

void HostToneOff() {
    state.hz.store(0.0, std::memory_order_relaxed);
}
