// The emulated machine as every test starts it, and the small helpers that
// run code as the program.
//
//     class ConsoleTest : public MachineTest {};
//
//     TEST_F(ConsoleTest, DelayWaits) {
//         ScriptCall(kFarFuture, [] {});
//         EXPECT_EQ(RunAsProgram([] { Delay(100); }), 0);
//     }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

// Keeps a script alive well past anything a test waits for, so a wait ends by
// its own timeout and not by the script running out.
constexpr uint64_t kFarFuture = 1000000;

// Puts every part of the emulated machine and every setting a test can change
// back to its default: an empty script with the clock at 0, the 320 x 200 x 4
// mode, a mouse driver, the DOS-sized heap without failures or observer, the
// default drives, and the graphics, console, input, mouse driver and DOS
// state of a machine just switched on.
void ResetEmulatedMachine();

// The one fixture that resets the machine, before each test and after it, so
// that no test sees what another one changed.
class MachineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs body as the program's main, through the whole program end; returns the
// exit code.
int RunAsProgram(std::function<void()> body);
