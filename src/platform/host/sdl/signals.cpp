// Termination signals (see signals.h). The handlers only set a flag and write
// a byte to a pipe, both safe in a signal handler. A thread waits on the pipe
// and pushes an SDL event for each byte, which ends the event wait at once:
// the wait needs no timeout to notice a signal, so an idle program can sleep
// until something happens, and a signal still ends it at once, through its
// normal exit path.
#include "platform/host/sdl/signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace {

struct SignalState {
    bool installed = false;
};

SignalState state;
volatile sig_atomic_t gInterrupted = 0;
volatile sig_atomic_t gTerminated = 0;
int gWakeFd = -1;  // the pipe's write end; set before the handlers

void Wake() {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up: nothing is lost when this fails.
    [[maybe_unused]] const ssize_t written = write(gWakeFd, &byte, 1);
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

// The pipe's reader. Before SDL's events are started and after they stop,
// there is no wait to end; the flags are looked at before every wait.
void PushWakeUps(int fd) {
    char bytes[16];
    for (;;) {
        const ssize_t n = read(fd, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0) continue;
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }
}

void StartWakeUps() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    gWakeFd = ends[1];
    std::thread(PushWakeUps, ends[0]).detach();
}

}  // namespace

void InstallSignalHandlers() {
    if (state.installed) return;
    StartWakeUps();
    Install(SIGINT, OnInterrupt);
    Install(SIGTERM, OnTerminate);
    state.installed = true;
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
