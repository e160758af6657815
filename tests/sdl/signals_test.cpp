// The sdl host's termination signals: a signal that comes while the program
// waits for events ends that wait at once, as an end request with the
// signal's exit code, however long the wait was asked to be. Without the
// wake-up an idle program would notice the signal only when its wait ran out.
// Every signal whose default would kill the program is one of them; a process
// stuck after the signal is ended by the watchdog with the signal's code; a
// console write into a pipe nobody reads fails instead of killing.
#include <gtest/gtest.h>
#include <sys/wait.h>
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
    for (const Case c :
         {Case{SIGTERM, 143}, Case{SIGINT, 255}, Case{SIGHUP, 129}, Case{SIGQUIT, 131},
          Case{SIGUSR1, 138}, Case{SIGUSR2, 140}, Case{SIGALRM, 142}}) {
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
        StopEndWatchdog();  // this process goes on to the next case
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
// (here: it sleeps with the signal blocked from its view) still ends, with the
// signal's exit code.
TEST(SignalsTest, AProcessStuckAfterATerminationSignalEndsWithItsCode) {
    struct Case {
        int signal;
        int exitCode;
    };
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGHUP, 129}, Case{SIGINT, 255}}) {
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
