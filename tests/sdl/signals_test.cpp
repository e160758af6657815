// The sdl host's termination signals: a signal that comes while the program
// sleeps in SDL's event wait ends that wait with an event, and the wait's
// loop then finds the signal's exit code. Without that event an idle program
// would notice the signal only when its wait ran out.
#include "platform/host/sdl/signals.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace {

TEST(SignalsTest, ASignalDuringTheEventWaitEndsItWithItsExitCode) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    InstallSignalHandlers();
    struct Case {
        int signal;
        int exitCode;
    };
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 255}}) {
        SCOPED_TRACE(c.signal);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_EQ(TakeSignalExitCode(), 0);
        // Sent from another thread once the wait has begun, as a shell's
        // kill comes from outside.
        std::thread sender([&] {
            SDL_Delay(100);
            kill(getpid(), c.signal);
        });
        SDL_Event event{};
        // The limit only keeps a broken wake-up from hanging the test.
        const int woke = SDL_WaitEventTimeout(&event, 10000);
        sender.join();
        ASSERT_EQ(woke, 1) << "the wait ran out: the signal did not end it";
        EXPECT_EQ(event.type, static_cast<uint32_t>(SDL_USEREVENT));
        EXPECT_EQ(TakeSignalExitCode(), c.exitCode);
        EXPECT_EQ(TakeSignalExitCode(), 0) << "taking the code clears it";
    }
    SDL_Quit();
}

}  // namespace
