// The web host's clock, console and program end. The clock is the page's
// performance.now(); console text goes to the page, which shows it under the
// canvas once the program has ended, beside the exit code and a button that
// starts a fresh run.
#include <emscripten.h>

#include "host/event_queue.h"
#include "host/web/page.h"

namespace {

// A run that has ended waits this long between looks at the button; the
// button's press ends the wait at once.
constexpr int kEndedWaitMs = 60 * 60 * 1000;

struct SystemState {
    double startMs = emscripten_get_now();
};

SystemState state;

}  // namespace

uint64_t HostMilliseconds() {
    return static_cast<uint64_t>(emscripten_get_now() - state.startMs);
}

bool HostConsoleWrite(const std::string& text) {
    web_console_write(text.data(), static_cast<int>(text.size()));
    return true;  // the page's console takes everything
}

// The page reads it out to screen readers.
void HostTextShown(int x, int y, const std::string& text) {
    web_text_shown(x, y, text.data(), static_cast<int>(text.size()));
}

bool HostRunAgain(int exitCode) {
    HostToneOff();
    web_show_end(exitCode);
    while (!web_take_run_again()) web_wait(kEndedWaitMs);
    // What was clicked or typed at the ended page is not for the new run.
    DropHostEvents();
    ForgetPointer();
    DrivesRunEnded();
    return true;
}

// The page's canvas has its own full-screen control in the browser.
void HostSetOpenFullScreen(bool) {}
