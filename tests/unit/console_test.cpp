// The console services on the script host: the key buffer (characters,
// extended keys, keys pending across a wait, Ctrl-Break), the millisecond wait
// on the virtual clock, and the speaker's divisor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/script/script_host.h"
#include "platform/bios/key_buffer.h"
#include "platform/graphics/graphics.h"
#include "platform/input.h"
#include "platform/runtime/console.h"
#include "platform/runtime/runtime.h"
#include "support/machine.h"

namespace {

class ConsoleTest : public MachineTest {};

std::vector<int> ReadCodes(int count) {
    std::vector<int> codes;
    for (int i = 0; i < count; ++i) codes.push_back(static_cast<uint8_t>(ReadKey()));
    return codes;
}

TEST_F(ConsoleTest, ReadKeyWaitsForKeysAndGivesExtendedKeysAsZeroThenScanCode) {
    ScriptType(50, "a\xe9");  // Latin-1 e acute: 0x82 in code page 437
    ScriptKeyPress(60, HostKey::Up);
    ScriptKey(70, '\r');
    std::vector<int> codes;
    int code = RunAsProgram([&codes] { codes = ReadCodes(5); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(codes, (std::vector<int>{'a', 0x82, 0, 0x48, '\r'}));
}

TEST_F(ConsoleTest, ScanCodeIsPendingAfterTheZeroOfAnExtendedKey) {
    ScriptKeyPress(100, HostKey::Down);
    ScriptCall(kFarFuture, [] {});
    RunAsProgram([] {
        EXPECT_FALSE(KeyPressed());  // the first poll waits only until 20
        while (!KeyPressed()) {
        }
        EXPECT_EQ(ReadKey(), 0);
        EXPECT_TRUE(KeyPressed());
        EXPECT_EQ(ReadKey(), 0x50);
        EXPECT_FALSE(KeyPressed());
    });
}

// The program's busy loops must idle rather than spin, and yet see a key as
// soon as it comes.
TEST_F(ConsoleTest, AKeyTestThatFindsNothingWaitsBrieflyAndAKeyEndsTheWait) {
    ScriptKey(30, 'a');
    ScriptCall(kFarFuture, [] {});
    RunAsProgram([] {
        EXPECT_FALSE(KeyPressed());
        EXPECT_EQ(HostMilliseconds(), static_cast<uint64_t>(kIdleWaitMs));
        EXPECT_TRUE(KeyPressed());
        EXPECT_EQ(HostMilliseconds(), 30u);
    });
}

// An idle program wakes less often once polls keep finding nothing, still
// sees a key as soon as it comes, and polls briefly again after it.
TEST_F(ConsoleTest, PollsThatKeepFindingNothingWaitLongerUntilAnEventComes) {
    const uint64_t quietFrom = uint64_t{kPollsBeforeQuiet} * kIdleWaitMs;
    const uint64_t keyAt = quietFrom + 3 * kQuietWaitMs + 10;
    ScriptKey(keyAt, 'a');
    ScriptCall(kFarFuture, [] {});
    RunAsProgram([&] {
        for (uint64_t i = 1; i <= kPollsBeforeQuiet; ++i) {
            ASSERT_FALSE(KeyPressed());
            ASSERT_EQ(HostMilliseconds(), i * kIdleWaitMs);
        }
        for (uint64_t i = 1; i <= 3; ++i) {
            EXPECT_FALSE(KeyPressed());
            EXPECT_EQ(HostMilliseconds(), quietFrom + i * kQuietWaitMs);
        }
        EXPECT_TRUE(KeyPressed());
        EXPECT_EQ(HostMilliseconds(), keyAt);
        EXPECT_EQ(ReadKey(), 'a');
        EXPECT_FALSE(KeyPressed());
        EXPECT_EQ(HostMilliseconds(), keyAt + kIdleWaitMs);
    });
}

TEST_F(ConsoleTest, KeysTypedDuringADelayStayPending) {
    ScriptKey(500, 'x');
    ScriptKey(900, 'y');
    ScriptCall(kFarFuture, [] {});
    RunAsProgram([] {
        Delay(1000);
        EXPECT_EQ(HostMilliseconds(), 1000u);
        EXPECT_TRUE(KeyPressed());
        EXPECT_EQ(ReadKey(), 'x');
        EXPECT_EQ(ReadKey(), 'y');
        EXPECT_FALSE(KeyPressed());
    });
}

TEST_F(ConsoleTest, DelayAdvancesTheVirtualClockByItsLength) {
    ScriptCall(kFarFuture, [] {});
    std::vector<uint64_t> times;
    RunAsProgram([&times] {
        times.push_back(HostMilliseconds());
        Delay(2000);
        times.push_back(HostMilliseconds());
        Delay(0);
        times.push_back(HostMilliseconds());
        Delay(65535);
        times.push_back(HostMilliseconds());
    });
    EXPECT_EQ(times, (std::vector<uint64_t>{0, 2000, 2000, 67535}));
}

TEST_F(ConsoleTest, EventsDuringADelayDoNotCutItShort) {
    ScriptKey(100, 'k');
    ScriptMove(200, 5, 5);
    ScriptCall(300, [] {});
    ScriptCall(kFarFuture, [] {});
    uint64_t after = 0;
    RunAsProgram([&after] {
        Delay(2000);
        after = HostMilliseconds();
    });
    EXPECT_EQ(after, 2000u);
}

// The program draws and then waits (a Delay, a key read on an empty buffer):
// the screen must show the drawing during the wait, not only after it.
int ShownAtFiveFive() {
    const ScriptFrame& frame = ScriptLastFrame();
    return frame.pixels.empty() ? -1 : frame.At(5, 5);
}

TEST_F(ConsoleTest, WaitsShowTheLatestDrawingFirst) {
    std::vector<int> seen;
    ScriptCall(50, [&seen] { seen.push_back(ShownAtFiveFive()); });
    ScriptKey(100, 'k');
    ScriptCall(150, [&seen] { seen.push_back(ShownAtFiveFive()); });
    ScriptKey(200, 'l');
    int code = RunAsProgram([] {
        int16_t driver = CGA;
        int16_t mode = CGAC2;
        InitGraph(driver, mode, "");
        ASSERT_EQ(GraphResult(), grOk);
        PutPixel(5, 5, 2);
        Delay(120);
        PutPixel(5, 5, 3);
        ReadKey();  // 'k' is pending: no wait, nothing to show
        PutPixel(5, 5, 1);
        ReadKey();  // waits for 'l'
        CloseGraph();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST_F(ConsoleTest, CtrlBreakEndsTheProgramAtTheNextKeyRead) {
    ScriptKey(10, 'a');
    ScriptCtrlBreak(20);
    ScriptCall(kFarFuture, [] {});
    int code = RunAsProgram([] {
        Delay(100);
        WriteText("read:");
        ReadKey();
        WriteText("not reached");
    });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(ScriptConsole(), "read:^C\n");
}

TEST_F(ConsoleTest, CtrlBreakEndsAKeyReadThatIsWaiting) {
    ScriptCtrlBreak(300);
    ScriptKey(400, 'a');
    int code = RunAsProgram([] {
        ReadKey();
        WriteText("not reached");
    });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(ScriptConsole(), "^C\n");
    EXPECT_EQ(HostMilliseconds(), 300u);
}

// The break empties the buffer and puts a key in it, so a program that tests
// for a key before it reads one reads at once, and ends.
TEST_F(ConsoleTest, CtrlBreakEmptiesTheBufferAndTheKeyTestSeesAKey) {
    ScriptType(5, "ab");
    ScriptCtrlBreak(10);
    ScriptCall(kFarFuture, [] {});
    int code = RunAsProgram([] {
        Delay(50);
        EXPECT_TRUE(KeyPressed());
        WriteText("still running;");
        ReadKey();
    });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(ScriptConsole(), "still running;^C\n");
    EXPECT_EQ(HostMilliseconds(), 50u);
}

TEST_F(ConsoleTest, EndRequestEndsAWaitingKeyReadWithItsCode) {
    ScriptEnd(100, 42);
    EXPECT_EQ(RunAsProgram([] { ReadKey(); }), 42);
}

TEST_F(ConsoleTest, KeyReadOnAUsedUpScriptEndsTheRun) {
    EXPECT_EQ(RunAsProgram([] { ReadKey(); }), kScriptEndedExitCode);
    EXPECT_TRUE(ScriptUsedUp());
}

// The BIOS's 15 keys; an extended key is one of them.
TEST_F(ConsoleTest, AFullKeyBufferDropsNewKeysAndKeepsTheOldOnes) {
    ScriptKeyPress(10, HostKey::Up);
    ScriptType(10, std::string(300, 'k'));
    ScriptKey(20, 'z');
    ScriptKey(2000, 'n');
    ScriptCall(kFarFuture, [] {});
    RunAsProgram([] {
        Delay(1000);
        EXPECT_EQ(ReadKey(), 0);
        EXPECT_EQ(ReadKey(), 72);
        int kept = 0;
        bool sawZ = false;
        for (char c = ReadKey(); c != 'n'; c = ReadKey()) {
            kept += c == 'k';
            sawZ = sawZ || c == 'z';
        }
        EXPECT_EQ(kept, static_cast<int>(kKeyBufferKeys) - 1);
        EXPECT_FALSE(sawZ);
        EXPECT_EQ(HostMilliseconds(), 2000u);  // the kept keys were all there at once
    });
}

// The scan code of an extended key already read as 0 is the program's: a
// full buffer or a flood of keys does not push it out.
TEST_F(ConsoleTest, TheSecondCodeOfAKeyReadIsNeverLost) {
    ScriptKeyPress(10, HostKey::F1);
    ScriptType(30, std::string(40, 'k'));
    ScriptCall(kFarFuture, [] {});
    RunAsProgram([] {
        Delay(20);
        EXPECT_EQ(ReadKey(), 0);
        Delay(100);  // the buffer fills meanwhile
        EXPECT_TRUE(KeyPressed());
        EXPECT_EQ(ReadKey(), 59);
        int kept = 0;
        while (KeyPressed() && ReadKey() == 'k') ++kept;
        EXPECT_EQ(kept, static_cast<int>(kKeyBufferKeys));
    });
}

// Keys typed while the buffer still holds keys reach it when they come, not
// when it has run dry: those that find it full are lost.
TEST_F(ConsoleTest, KeysComeIntoTheBufferWhileTheProgramReadsFromIt) {
    ScriptType(10, std::string(15, 'a'));
    ScriptType(60, std::string(15, 'b'));
    ScriptKey(400, 'n');
    ScriptCall(kFarFuture, [] {});
    std::string read;
    RunAsProgram([&read] {
        Delay(50);
        ASSERT_TRUE(KeyPressed());
        read += ReadKey();
        Delay(50);  // 15 b's come; one fits
        while (read.back() != 'n') {
            if (KeyPressed()) read += ReadKey();
        }
    });
    EXPECT_EQ(read, std::string(15, 'a') + "b" + "n");
}

TEST_F(ConsoleTest, KeysLeftAtTheEndOfARunDoNotReachTheNext) {
    ScriptType(10, "abc");
    RunAsProgram([] { ReadKey(); });
    ScriptReset();
    ScriptKey(10, 'q');
    char first = 0;
    RunAsProgram([&first] { first = ReadKey(); });
    EXPECT_EQ(first, 'q');
}

TEST_F(ConsoleTest, SoundUsesTheTimerDivisorAndIgnoresLowPitches) {
    RunAsProgram([] {
        Sound(18);
        Sound(0);
        Sound(19);
        Sound(440);
        NoSound();
        Sound(65535);
    });
    const std::vector<ScriptTone>& tones = ScriptTones();
    ASSERT_EQ(tones.size(), 5u);
    EXPECT_DOUBLE_EQ(tones[0].hz, 1193181.0 / 62799);
    EXPECT_DOUBLE_EQ(tones[1].hz, 1193181.0 / 2711);
    EXPECT_DOUBLE_EQ(tones[2].hz, 0.0);
    EXPECT_DOUBLE_EQ(tones[3].hz, 1193181.0 / 18);
    EXPECT_DOUBLE_EQ(tones[4].hz, 0.0);  // a tone still on when the program ends stops
}

TEST_F(ConsoleTest, ToneTimesFollowTheVirtualClock) {
    ScriptCall(kFarFuture, [] {});
    RunAsProgram([] {
        Sound(440);
        Delay(250);
        NoSound();
    });
    ASSERT_EQ(ScriptTones().size(), 2u);
    EXPECT_EQ(ScriptTones()[0].atMs, 0u);
    EXPECT_EQ(ScriptTones()[1].atMs, 250u);
}

}  // namespace
