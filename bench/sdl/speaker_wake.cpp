// How quickly the sleeping speaker wakes: the sdl host's speaker opens its
// device at a tone, and closes it once it has been quiet for a while (in the
// event wait). For each of several beeps this measures, on the host's own
// functions: the time from HostToneOn to its return (SDL's audio started and
// the device opened), to the first samples made by the audio thread (the
// tone has started; the sound server adds its own buffer on top), and from
// HostToneOff to the device being closed again, waiting as the idle program
// does, and how long the wait that closed it took (the audio library's close
// blocks until its audio thread has ended). Medians and maxima in
// milliseconds.
//
// Usage: speaker_wake [BEEPS]   (SDL_AUDIODRIVER, PULSE_SERVER as for the program)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "host/host.h"
#include "host/sdl/speaker.h"

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Report(const char* what, std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    std::printf("%-44s median %7.1f ms   max %7.1f ms\n", what, figures[figures.size() / 2],
                figures.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int beeps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> opened;
    std::vector<double> sounding;
    std::vector<double> closed;
    std::vector<double> closeCall;
    for (int i = 0; i < beeps; ++i) {
        const uint64_t samples = SpeakerSamplesMade();
        const double t0 = NowMs();
        HostToneOn(880.0);
        const double t1 = NowMs();
        if (!SpeakerIsOpen()) {
            std::printf("no audio device: the speaker stays silent\n");
            return 1;
        }
        while (SpeakerSamplesMade() == samples && NowMs() - t0 < 2000) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double t2 = NowMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        HostToneOff();
        const double off = NowMs();
        HostEvent event;
        double closing = 0.0;
        while (SpeakerIsOpen() && NowMs() - off < 10000) {
            const double before = NowMs();
            HostNextEvent(event, 100);
            if (!SpeakerIsOpen()) closing = NowMs() - before;
        }
        opened.push_back(t1 - t0);
        sounding.push_back(t2 - t0);
        closed.push_back(NowMs() - off);
        closeCall.push_back(closing);
    }
    std::printf("%d beeps of 100 ms, each from a closed device:\n", beeps);
    Report("tone on to device open (HostToneOn returns)", opened);
    Report("tone on to first samples made", sounding);
    Report("tone off to device closed", closed);
    Report("the wait that closed it (blocked for)", closeCall);
    return 0;
}
