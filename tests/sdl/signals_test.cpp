// The sdl host's termination signals: a signal that comes while the program
// waits for events ends that wait at once, as an end request with the
// signal's exit code, however long the wait was asked to be. Every signal
// whose default would kill the program is one of them; a process stuck after
// the signal is ended by the watchdog with the signal's code; a console write
// into a pipe nobody reads fails instead of killing.
//
// "At once" is measured. A signal that interrupts the wait's own sleep would
// end it by that alone; but one that comes just before the sleep begins does
// not, and only the wake pipe ends that sleep early. So here the waiting
// thread blocks the signals and another thread takes them: the handler runs
// there, and the wait learns of the signal through the pipe or not at all.
// Without the pipe the wait would still come back in its short slices (20 ms,
// the fallback for when no pipe can be made) and see the signal then; so each
// signal is sent at several moments spread over a slice, and the typical time
// from the signal to the end of the wait must stay far below what slices give
// (half a slice on average).
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "host/sdl/signals.h"

namespace {

using Clock = std::chrono::steady_clock;

// The moments the signal is sent at, after the wait began: 3 ms apart, so
// they fall on every part of a 20 ms slice.
constexpr int kSendsPerSignal = 7;
constexpr int kFirstSendMs = 30;
constexpr int kSendStepMs = 3;
// A wake-up by the pipe takes well under a millisecond on an idle machine; a
// loaded one may delay a few. Slices would make the median about 10 ms.
constexpr double kMedianLimitMs = 4.0;

struct SignalCase {
    int signal;
    int exitCode;
};
const SignalCase kEndSignals[] = {{SIGTERM, 143}, {SIGINT, 255},  {SIGHUP, 129}, {SIGQUIT, 131},
                                  {SIGUSR1, 138}, {SIGUSR2, 140}, {SIGALRM, 142}};

// Blocks the signals of kEndSignals in the calling thread while it lives.
struct SignalsBlocked {
    sigset_t old{};
    SignalsBlocked() {
        sigset_t all;
        sigemptyset(&all);
        for (const SignalCase& c : kEndSignals) sigaddset(&all, c.signal);
        pthread_sigmask(SIG_BLOCK, &all, &old);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &old, nullptr); }
    void Unblock() const { pthread_sigmask(SIG_SETMASK, &old, nullptr); }
};

TEST(SignalsTest, ASignalDuringTheEventWaitEndsItAtOnceWithItsExitCode) {
    InstallSignalHandlers();
    const SignalsBlocked blocked;
    for (const SignalCase& c : kEndSignals) {
        SCOPED_TRACE(c.signal);
        std::vector<double> latenciesMs;
        for (int i = 0; i < kSendsPerSignal; ++i) {
            EXPECT_EQ(TakeSignalExitCode(), 0);
            Clock::time_point sent;
            // Sent from another thread once the wait has begun, as a shell's
            // kill comes from outside; that thread takes it.
            std::thread sender([&] {
                blocked.Unblock();
                std::this_thread::sleep_for(
                    std::chrono::milliseconds(kFirstSendMs + i * kSendStepMs));
                sent = Clock::now();
                kill(getpid(), c.signal);
            });
            HostEvent event;
            // The limit only keeps a broken wake-up from hanging the test.
            const bool woke = HostNextEvent(event, 10000);
            const Clock::time_point ended = Clock::now();
            StopEndWatchdog();  // this process goes on to the next send
            sender.join();
            ASSERT_TRUE(woke) << "the wait ran out: the signal did not end it";
            EXPECT_EQ(event.kind, HostEventKind::EndRequested);
            EXPECT_EQ(event.exitCode, c.exitCode);
            latenciesMs.push_back(std::chrono::duration<double, std::milli>(ended - sent).count());
        }
        std::sort(latenciesMs.begin(), latenciesMs.end());
        const double median = latenciesMs[latenciesMs.size() / 2];
        RecordProperty(c.signal == SIGTERM  ? "sigterm_median_ms"
                       : c.signal == SIGINT ? "sigint_median_ms"
                                            : "signal" + std::to_string(c.signal) + "_median_ms",
                       std::to_string(median));
        EXPECT_LT(median, kMedianLimitMs)
            << "the signal ended the wait " << median << " ms after it came (median of "
            << kSendsPerSignal << "; slowest " << latenciesMs.back() << " ms)";
        EXPECT_EQ(TakeSignalExitCode(), 0) << "taking the code clears it";
        HostEvent event;
        EXPECT_FALSE(HostNextEvent(event, 50)) << "a signal taken wakes no later wait";
    }
}

// The exit status of a child that runs body; -1 when it did not exit by itself.
int ExitStatusOfChild(void (*body)()) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A process that never gets back to its exit path after a termination signal
// (here: it only pauses, as in a reply that never comes) still ends, with
// the signal's exit code.
TEST(SignalsTest, AProcessStuckAfterATerminationSignalEndsWithItsCode) {
    for (const SignalCase& c : {kEndSignals[0], kEndSignals[1], kEndSignals[2]}) {
        SCOPED_TRACE(c.signal);
        static int sent = 0;
        sent = c.signal;
        EXPECT_EQ(ExitStatusOfChild([] {
                      InstallSignalHandlers();
                      kill(getpid(), sent);
                      for (;;) pause();  // stuck, as in a reply that never comes
                  }),
                  c.exitCode);
    }
}

// stdout a pipe whose reader has gone: the write fails and says so; SIGPIPE
// does not kill the process.
TEST(SignalsTest, AConsoleWriteIntoABrokenPipeFailsWithoutKilling) {
    EXPECT_EQ(ExitStatusOfChild([] {
                  int ends[2];
                  if (pipe(ends) != 0) _exit(2);
                  close(ends[0]);
                  dup2(ends[1], STDOUT_FILENO);
                  _exit(HostConsoleWrite("lost\n") ? 3 : 0);
              }),
              0);
}

}  // namespace
