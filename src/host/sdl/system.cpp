// The sdl host's clock and console: a steady millisecond clock that runs
// before and without SDL, and console text on standard output, flushed at
// once so that it reaches a pipe even if the program is then killed. A write
// that fails (a full disk, a closed standard output, a pipe whose reader has
// gone: SIGPIPE is ignored, see signals.h) is reported, and the stream's
// error is cleared so that the next write is tried afresh.
#include <chrono>
#include <cstdio>

#include "host/host.h"
#include "host/sdl/signals.h"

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

bool HostConsoleWrite(const std::string& text) {
    InstallSignalHandlers();
    // Standard output is unbuffered (see InstallSignalHandlers): a failed
    // write leaves nothing behind to come out later.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    const bool flushed = std::fflush(stdout) == 0;
    if (written && flushed) return true;
    std::clearerr(stdout);
    return false;
}

bool HostRunAgain(int) {
    return false;
}
