// The sdl host's clock and console: a steady millisecond clock that runs
// before and without SDL, and console text on standard output, flushed at
// once so that it reaches a pipe even if the program is then killed.
#include <chrono>
#include <cstdio>

#include "host/host.h"

namespace {

struct ClockState {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

ClockState state;

}  // namespace

uint64_t HostMilliseconds() {
    const auto elapsed = std::chrono::steady_clock::now() - state.start;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// The window has no words beside its picture.
void HostTextShown(int /*x*/, int /*y*/, const std::string& /*text*/) {}

void HostConsoleWrite(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

bool HostRunAgain(int) {
    return false;
}
