// Termination signals (see signals.h). The handlers only set flags; the event
// wait looks at them at least every wait slice, so a signal ends the program
// within a few tens of milliseconds, through its normal exit path.
#include "platform/host/sdl/signals.h"

#include <csignal>

namespace {

struct SignalState {
    bool installed = false;
};

SignalState g;
volatile sig_atomic_t gInterrupted = 0;
volatile sig_atomic_t gTerminated = 0;

void OnInterrupt(int) {
    gInterrupted = 1;
}
void OnTerminate(int) {
    gTerminated = 1;
}

void Install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
    if (g.installed) return;
    Install(SIGINT, OnInterrupt);
    Install(SIGTERM, OnTerminate);
    g.installed = true;
}

int TakeSignalExitCode() {
    if (gTerminated) {
        gTerminated = 0;
        return 143;
    }
    if (gInterrupted) {
        gInterrupted = 0;
        return 255;
    }
    return 0;
}
