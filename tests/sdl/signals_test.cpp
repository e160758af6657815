// The sdl host's termination signals: a signal that comes while the program
// waits for events ends that wait at once, as an end request with the
// signal's exit code, however long the wait was asked to be. Without the
// wake-up an idle program would notice the signal only when its wait ran out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "host/host.h"
#include "host/sdl/signals.h"

namespace {

TEST(SignalsTest, ASignalDuringTheEventWaitEndsItWithItsExitCode) {
    InstallSignalHandlers();
    struct Case {
        int signal;
        int exitCode;
    };
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 255}}) {
        SCOPED_TRACE(c.signal);
        EXPECT_EQ(TakeSignalExitCode(), 0);
        // Sent from another thread once the wait has begun, as a shell's
        // kill comes from outside.
        std::thread sender([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            kill(getpid(), c.signal);
        });
        HostEvent event;
        // The limit only keeps a broken wake-up from hanging the test.
        const bool woke = HostNextEvent(event, 10000);
        sender.join();
        ASSERT_TRUE(woke) << "the wait ran out: the signal did not end it";
        EXPECT_EQ(event.kind, HostEventKind::EndRequested);
        EXPECT_EQ(event.exitCode, c.exitCode);
        EXPECT_EQ(TakeSignalExitCode(), 0) << "taking the code clears it";
        EXPECT_FALSE(HostNextEvent(event, 50)) << "a signal taken wakes no later wait";
    }
}

}  // namespace
