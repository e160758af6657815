// The sdl host's termination signals: a signal that comes while the program
// waits for events ends that wait at once, as an end request with the
// signal's exit code, however long the wait was asked to be.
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

// Blocks SIGINT and SIGTERM in the calling thread while it lives.
struct SignalsBlocked {
    sigset_t old{};
    SignalsBlocked() {
        sigset_t both;
        sigemptyset(&both);
        sigaddset(&both, SIGINT);
        sigaddset(&both, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &both, &old);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &old, nullptr); }
    void Unblock() const { pthread_sigmask(SIG_SETMASK, &old, nullptr); }
};

TEST(SignalsTest, ASignalDuringTheEventWaitEndsItAtOnceWithItsExitCode) {
    InstallSignalHandlers();
    const SignalsBlocked blocked;
    struct Case {
        int signal;
        int exitCode;
    };
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 255}}) {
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
            sender.join();
            ASSERT_TRUE(woke) << "the wait ran out: the signal did not end it";
            EXPECT_EQ(event.kind, HostEventKind::EndRequested);
            EXPECT_EQ(event.exitCode, c.exitCode);
            latenciesMs.push_back(std::chrono::duration<double, std::milli>(ended - sent).count());
        }
        std::sort(latenciesMs.begin(), latenciesMs.end());
        const double median = latenciesMs[latenciesMs.size() / 2];
        RecordProperty(c.signal == SIGTERM ? "sigterm_median_ms" : "sigint_median_ms",
                       std::to_string(median));
        EXPECT_LT(median, kMedianLimitMs)
            << "the signal ended the wait " << median << " ms after it came (median of "
            << kSendsPerSignal << "; slowest " << latenciesMs.back() << " ms)";
        EXPECT_EQ(TakeSignalExitCode(), 0) << "taking the code clears it";
        HostEvent event;
        EXPECT_FALSE(HostNextEvent(event, 50)) << "a signal taken wakes no later wait";
    }
}

}  // namespace
