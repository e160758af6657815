// Termination signals (see signals.h). The handlers only set a flag and write
// a byte to a pipe, both safe in a signal handler; the event wait watches the
// pipe's read end beside the window's connection, so a signal ends even a
// long wait at once, through the program's normal exit path. Nothing here
// runs on another thread: SDL and the X connection are only ever used by the
// program's own thread.
#include "host/sdl/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

struct SignalState {
    bool installed = false;
    int wakeRead = -1;
};

SignalState state;
volatile sig_atomic_t gInterrupted = 0;
volatile sig_atomic_t gTerminated = 0;
int gWakeWrite = -1;  // the pipe's write end; set before the handlers

void Wake() {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up: nothing is lost when this fails.
    [[maybe_unused]] const ssize_t written = write(gWakeWrite, &byte, 1);
    errno = saved;
}

void OnInterrupt(int) {
    gInterrupted = 1;
    Wake();
}
void OnTerminate(int) {
    gTerminated = 1;
    Wake();
}

void Install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void MakeWakePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    state.wakeRead = ends[0];
    gWakeWrite = ends[1];
}

// Empties the pipe once its signals are taken, so that the next wait sleeps.
void DrainWakePipe() {
    if (state.wakeRead < 0) return;
    char bytes[16];
    while (read(state.wakeRead, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

void InstallSignalHandlers() {
    if (state.installed) return;
    MakeWakePipe();
    Install(SIGINT, OnInterrupt);
    Install(SIGTERM, OnTerminate);
    state.installed = true;
}

int TakeSignalExitCode() {
    if (!gTerminated && !gInterrupted) return 0;
    DrainWakePipe();
    if (gTerminated) {
        gTerminated = 0;
        return 143;
    }
    gInterrupted = 0;
    return 255;
}

int SignalWakeFd() {
    return state.wakeRead;
}
