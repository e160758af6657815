// Termination signals (see signals.h). The handlers only set a flag, write a
// byte to a pipe and arm a timer, all safe in a signal handler; the event wait
// watches the pipe's read end beside the window's connection, so a signal ends
// even a long wait at once, through the program's normal exit path. Nothing
// here runs on another thread: SDL and the X connection are only ever used by
// the program's own thread.
//
// The normal exit path may itself hang: with the display server stopped,
// closing the window waits for a reply that never comes. So the first
// termination signal also arms a one-shot timer (the end watchdog); if the
// process is still there kEndWatchdogMs later, the timer's own signal ends it
// at once (_exit) with the exit code the signal asked for. Console text is
// never held back (standard output is unbuffered), so nothing written is lost.
//
// Handled as a termination request: SIGINT (as Ctrl-Break, 255) and SIGTERM,
// SIGHUP (the terminal closed), SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
// SIGPROF, SIGXCPU, SIGIO and SIGPWR (128 + the number). Ignored: SIGPIPE and
// SIGXFSZ, so that a write to a pipe whose reader has gone, or past a file
// size limit, fails and is reported as a failed write instead. Left to their
// defaults: the faults (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS,
// SIGTRAP), SIGKILL and SIGSTOP (which no process can handle) and the
// real-time signals, which nothing sends to a program like this one.
//
// A closed standard descriptor would be taken by the next descriptor the
// process opens - the X connection, say - and console text would then be
// written into it. So at start a closed 0, 1 or 2 gets /dev/null opened
// read-only in its place: writes to it fail with EBADF, as they did to the
// closed descriptor, and nothing else lands there.
#include "host/sdl/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kInterruptExitCode = 255;
constexpr int kSignalExitBase = 128;

constexpr int kEndSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                               SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR};
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};

struct SignalState {
    bool installed = false;
    pid_t installedIn = 0;  // a timer is not inherited by a child of fork()
    int wakeRead = -1;
};

SignalState state;
// Written by the handlers.
volatile sig_atomic_t gPendingSignal = 0;  // 0: none
volatile sig_atomic_t gWatchdogCode = 0;   // 0: not armed
// Set before the handlers, read by them.
int gWakeWrite = -1;  // the pipe's write end
timer_t gWatchdog{};
bool gWatchdogMade = false;

int ExitCodeOf(int signal) {
    return signal == SIGINT ? kInterruptExitCode : kSignalExitBase + signal;
}

void Wake() {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up: nothing is lost when this fails.
    [[maybe_unused]] const ssize_t written = write(gWakeWrite, &byte, 1);
    errno = saved;
}

void ArmWatchdog(int exitCode) {
    if (!gWatchdogMade || gWatchdogCode != 0) return;
    gWatchdogCode = exitCode;
    itimerspec once{};
    once.it_value.tv_sec = kEndWatchdogMs / 1000;
    once.it_value.tv_nsec = static_cast<long>(kEndWatchdogMs % 1000) * 1000000L;
    timer_settime(gWatchdog, 0, &once, nullptr);
}

// A termination asked for by any other signal outranks an interrupt.
void OnEndSignal(int signal) {
    if (gPendingSignal == 0 || signal != SIGINT) gPendingSignal = signal;
    ArmWatchdog(ExitCodeOf(signal));
    Wake();
}

void OnWatchdog(int) {
    _exit(gWatchdogCode);
}

void Install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void KeepStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is fd itself: the ones below are open.
        const int opened = open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != fd) close(opened);
    }
}

void MakeWakePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    state.wakeRead = ends[0];
    gWakeWrite = ends[1];
}

// The timer's own signal: the first real-time one, which nothing else here uses.
void MakeWatchdog() {
    const int signal = SIGRTMIN;
    Install(signal, OnWatchdog);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = signal;
    gWatchdogMade = timer_create(CLOCK_MONOTONIC, &event, &gWatchdog) == 0;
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
    if (state.installed) {
        if (state.installedIn != getpid()) {
            state.installedIn = getpid();
            gWatchdogCode = 0;
            MakeWatchdog();
        }
        return;
    }
    state.installed = true;
    state.installedIn = getpid();
    KeepStandardDescriptors();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (int signal : kIgnoredSignals) Install(signal, SIG_IGN);
    MakeWakePipe();
    MakeWatchdog();
    for (int signal : kEndSignals) Install(signal, OnEndSignal);
}

namespace {

// Installed before main, so that the standard descriptors and SIGPIPE are in
// order before the process writes or opens anything (its help text included).
[[maybe_unused]] const bool kInstalledAtStart = (InstallSignalHandlers(), true);

}  // namespace

int TakeSignalExitCode() {
    const int signal = gPendingSignal;
    if (signal == 0) return 0;
    DrainWakePipe();
    gPendingSignal = 0;
    return ExitCodeOf(signal);
}

int SignalWakeFd() {
    return state.wakeRead;
}

void StopEndWatchdog() {
    if (!gWatchdogMade) return;
    const itimerspec off{};
    timer_settime(gWatchdog, 0, &off, nullptr);
    gWatchdogCode = 0;
}
