// The emulated mouse driver through INT 33h: reset and status, reading buttons
// and position after the host moved, the ranges of functions 7 and 8 and their
// clamping, setting the position, a machine without a driver; the queue that
// hands every button change to a read, and the waits that do not read.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/script/script_host.h"
#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
#include "platform/graphics/graphics.h"
#include "platform/input.h"
#include "platform/interrupts.h"
#include "platform/mouse_driver/mouse_driver.h"
#include "platform/runtime/console.h"
#include "support/machine.h"

namespace {

struct Position {
    int16_t buttons;
    int16_t x;
    int16_t y;
    bool operator==(const Position&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Position& p) {
    return out << "buttons " << p.buttons << " at (" << p.x << ", " << p.y << ")";
}

Registers Call(uint16_t function, int16_t cx = 0, int16_t dx = 0) {
    Registers regs;
    regs.ax = function;
    regs.cx = static_cast<uint16_t>(cx);
    regs.dx = static_cast<uint16_t>(dx);
    Intr(0x33, regs);
    return regs;
}

Position Read() {
    Registers regs = Call(3);
    return {static_cast<int16_t>(regs.bx), static_cast<int16_t>(regs.cx),
            static_cast<int16_t>(regs.dx)};
}

// Moves the host pointer now (the next read's poll takes it).
void HostPointerAt(int x, int y) {
    ScriptMove(HostMilliseconds(), x, y);
}

// A fresh machine whose script stays alive, so that function 3's idle wait
// just moves the clock.
void FreshMachine() {
    ResetEmulatedMachine();
    ScriptCall(kFarFuture, [] {});
}

class MouseDriverTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        ScriptCall(kFarFuture, [] {});
    }
};

TEST_F(MouseDriverTest, ResetReportsADriverWithThreeButtonsAndCentresThePointer) {
    Registers regs = Call(0);
    EXPECT_EQ(static_cast<int16_t>(regs.ax), -1);
    EXPECT_EQ(regs.bx, 3);
    EXPECT_EQ(Read(), (Position{0, 320, 100}));  // text mode: a 640 x 200 virtual screen
}

TEST_F(MouseDriverTest, ReadTakesWhatTheHostReportedMeanwhile) {
    ScriptMove(10, 100, 50);
    ScriptButtons(10, 2);
    ScriptButtons(500, 5);
    EXPECT_EQ(Read(), (Position{2, 100, 50}));
    EXPECT_EQ(Read().buttons, 2);  // nothing new: the poll only waits
    while (HostMilliseconds() < 500) Read();
    EXPECT_EQ(Read(), (Position{5, 100, 50}));
}

TEST_F(MouseDriverTest, PositionsAreClampedToTheRanges) {
    Call(7, 10, 100);
    Call(8, 20, 50);
    const struct {
        int hostX, hostY;
        int16_t x, y;
    } cases[] = {
        {5, 200, 10, 50},   {-30, -30, 10, 20}, {50, 30, 50, 30},        {10, 20, 10, 20},
        {100, 50, 100, 50}, {101, 51, 100, 50}, {70000, 70000, 100, 50},
    };
    for (const auto& c : cases) {
        HostPointerAt(c.hostX, c.hostY);
        Position p = Read();
        EXPECT_EQ(p.x, c.x) << "host x " << c.hostX;
        EXPECT_EQ(p.y, c.y) << "host y " << c.hostY;
    }
}

TEST_F(MouseDriverTest, ReversedRangesAreTakenInOrder) {
    Call(7, 100, 10);
    Call(8, 50, 20);
    HostPointerAt(0, 0);
    EXPECT_EQ(Read(), (Position{0, 10, 20}));
    HostPointerAt(300, 300);
    EXPECT_EQ(Read(), (Position{0, 100, 50}));
}

TEST_F(MouseDriverTest, RangesAreSigned) {
    Call(7, -10, 10);
    Call(8, -5, 5);
    HostPointerAt(-7, -20);
    EXPECT_EQ(Read(), (Position{0, -7, -5}));
}

TEST_F(MouseDriverTest, SetPositionHoldsUntilTheHostPointerMoves) {
    Call(7, 0, 308);
    Call(8, 0, 184);
    HostPointerAt(200, 150);
    Read();
    Call(4, 30, 40);
    EXPECT_EQ(Read(), (Position{0, 30, 40}));
    EXPECT_EQ(Read(), (Position{0, 30, 40}));
    Call(4, 400, -3);
    EXPECT_EQ(Read(), (Position{0, 308, 0}));
    HostPointerAt(120, 60);
    EXPECT_EQ(Read(), (Position{0, 120, 60}));
}

TEST_F(MouseDriverTest, ResetRestoresWholeScreenRangesAndKeepsTheHostButtons) {
    Call(7, 0, 10);
    Call(8, 0, 10);
    HostPointerAt(500, 150);
    ScriptButtons(HostMilliseconds(), 1);
    EXPECT_EQ(Read(), (Position{1, 10, 10}));
    Call(0);
    EXPECT_EQ(Read(), (Position{1, 320, 100}));
    HostPointerAt(639, 199);
    EXPECT_EQ(Read(), (Position{1, 639, 199}));
    HostPointerAt(640, 200);
    EXPECT_EQ(Read(), (Position{1, 639, 199}));
}

TEST_F(MouseDriverTest, ResetInGraphicsModeCoversTheScreen) {
    int16_t driver = CGA;
    int16_t mode = CGAC2;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    Call(0);
    EXPECT_EQ(Read(), (Position{0, 160, 100}));
    HostPointerAt(1000, 1000);
    EXPECT_EQ(Read(), (Position{0, 319, 199}));
    CloseGraph();
}

TEST_F(MouseDriverTest, WithoutADriverEveryFunctionLeavesTheRegistersAlone) {
    SetMouseDriverPresent(false);
    for (uint16_t function : std::initializer_list<uint16_t>{0, 3, 4, 7, 8}) {
        Registers regs;
        regs.ax = function;
        regs.bx = 0x1111;
        regs.cx = 0x2222;
        regs.dx = 0x3333;
        regs.si = 0x4444;
        regs.es = 0x5555;
        regs.flags = 0x6666;
        Registers before = regs;
        Intr(0x33, regs);
        EXPECT_EQ(regs.ax, before.ax) << "function " << function;
        EXPECT_EQ(regs.bx, before.bx) << "function " << function;
        EXPECT_EQ(regs.cx, before.cx) << "function " << function;
        EXPECT_EQ(regs.dx, before.dx) << "function " << function;
        EXPECT_EQ(regs.si, before.si) << "function " << function;
        EXPECT_EQ(regs.es, before.es) << "function " << function;
        EXPECT_EQ(regs.flags, before.flags) << "function " << function;
    }
}

TEST_F(MouseDriverTest, UnknownFunctionsLeaveTheRegistersAlone) {
    Registers regs = Call(0x21, 7, 9);
    EXPECT_EQ(regs.ax, 0x21);
    EXPECT_EQ(regs.bx, 0);
    EXPECT_EQ(regs.cx, 7);
    EXPECT_EQ(regs.dx, 9);
}

// ---- The queue of button changes

// The button states that successive reads return, each run of equal states
// counted once, until the virtual clock passes untilMs.
std::vector<int16_t> StatesReadUntil(uint64_t untilMs) {
    std::vector<int16_t> seen;
    while (HostMilliseconds() <= untilMs) {
        const int16_t buttons = Read().buttons;
        if (seen.empty() || seen.back() != buttons) seen.push_back(buttons);
    }
    return seen;
}

// Events scheduled at the present time are there for the next poll to take,
// without an idle wait before them.

// Everything reaches the host in one batch, as a touchpad tap or a fast hand
// does: each read returns one change, in order, at the place where it
// happened; then the pointer as it is.
TEST_F(MouseDriverTest, ChangesInOneBatchReachTheReadsOneAtATimeWhereTheyHappened) {
    const uint64_t now = HostMilliseconds();
    ScriptMove(now, 10, 20);
    ScriptButtons(now, 1);
    ScriptMove(now, 30, 40);
    ScriptButtons(now, 0);
    ScriptMove(now, 50, 60);
    ScriptButtons(now, 2);
    ScriptButtons(now, 0);
    ScriptMove(now, 70, 80);
    const std::vector<Position> expected = {
        {1, 10, 20}, {0, 30, 40}, {2, 50, 60}, {0, 50, 60}, {0, 70, 80}, {0, 70, 80},
    };
    for (const Position& position : expected) EXPECT_EQ(Read(), position);
}

// A dialog tests the keyboard between two reads of the mouse; those polls take
// the host's events too, and must leave the button changes to the reads.
TEST_F(MouseDriverTest, KeyTestsBetweenReadsLeaveEveryChangeToTheReads) {
    for (int keyTests : {1, 2, 5}) {
        const uint64_t at = HostMilliseconds();
        ScriptButtons(at, 1);
        ScriptButtons(at, 0);
        ScriptButtons(at, 4);
        ScriptButtons(at, 0);
        std::vector<int16_t> seen;
        for (int read = 0; read < 4; ++read) {
            for (int i = 0; i < keyTests; ++i) EXPECT_FALSE(KeyPressed());
            seen.push_back(Read().buttons);
        }
        EXPECT_EQ(seen, (std::vector<int16_t>{1, 0, 4, 0})) << keyTests << " key tests a pass";
    }
}

// A change that waits for its read is work in hand: no poll may sit through
// the idle wait then. Once everything is read, a poll idles as before.
TEST_F(MouseDriverTest, PollsDoNotIdleWhileAChangeWaitsForItsRead) {
    const uint64_t at = HostMilliseconds();
    ScriptTap(at, 100, 50);
    EXPECT_FALSE(KeyPressed());  // takes the tap
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(Read().buttons, 1);
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(Read().buttons, 0);
    EXPECT_EQ(HostMilliseconds(), at);
    EXPECT_EQ(Read().buttons, 0);
    EXPECT_EQ(HostMilliseconds(), at + kIdleWaitMs);
}

TEST_F(MouseDriverTest, AFloodOfChangesEndsAtTheButtonsAsTheyAre) {
    const uint64_t at = HostMilliseconds();
    for (int i = 0; i < 100; ++i) ScriptTap(at, 10, 10);
    ScriptButtons(at, 2);
    const std::vector<int16_t> seen = StatesReadUntil(at + 100);
    ASSERT_GE(seen.size(), 3U);
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 0);
    EXPECT_EQ(seen.back(), 2);
}

TEST_F(MouseDriverTest, SetPositionAlsoMovesTheChangesNotYetRead) {
    Call(7, 0, 308);
    Call(8, 0, 184);
    ScriptTap(HostMilliseconds(), 200, 150);
    EXPECT_FALSE(KeyPressed());
    Call(4, 30, 40);
    EXPECT_EQ(Read(), (Position{1, 30, 40}));
    EXPECT_EQ(Read(), (Position{0, 30, 40}));
}

// Nobody reads a missing driver: its changes must not keep polls from idling.
TEST_F(MouseDriverTest, WithoutADriverPollsStillIdle) {
    SetMouseDriverPresent(false);
    const uint64_t at = HostMilliseconds();
    ScriptTap(at, 10, 10);
    EXPECT_FALSE(KeyPressed());  // takes the tap
    EXPECT_EQ(HostMilliseconds(), at);
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(HostMilliseconds(), at + kIdleWaitMs);
}

// ---- Waits that do not read the mouse: a Delay and a key read

enum class Wait : uint8_t { Delay, KeyRead };

// The wait runs from 0 to 100 ms. Changes at 0 reach a key test before it, so
// they are queued when it begins.
struct WaitCase {
    const char* what;
    std::vector<std::pair<uint64_t, uint16_t>> changes;  // (ms, mask)
    std::vector<int16_t> seen;  // the states the reads after the wait return
};

TEST_F(MouseDriverTest, ClicksInsideAWaitAreDroppedAndTheStateItLeavesIsRead) {
    constexpr uint64_t kWaitMs = 100;
    const WaitCase cases[] = {
        {"a click made inside the wait", {{10, 1}, {20, 0}}, {0}},
        {"a tap inside the wait", {{10, 2}, {10, 0}}, {0}},
        {"two clicks inside the wait", {{10, 1}, {20, 0}, {30, 1}, {40, 0}}, {0}},
        {"a press still held when it ends", {{10, 1}, {150, 0}}, {1, 0}},
        {"a tap queued before it", {{0, 1}, {0, 0}}, {1, 0}},
        {"a press made before, released inside", {{0, 1}, {50, 0}}, {1, 0}},
        {"a press made before, clicked again inside", {{0, 1}, {20, 0}, {30, 1}, {150, 0}}, {1, 0}},
        {"a press made before, released inside with a click",
         {{0, 1}, {20, 0}, {30, 1}, {40, 0}},
         {1, 0}},
    };
    for (Wait wait : {Wait::Delay, Wait::KeyRead}) {
        for (const WaitCase& c : cases) {
            FreshMachine();
            const uint64_t start = HostMilliseconds();
            ScriptMove(start, 10, 10);  // so the key test takes what is at 0 without idling
            for (const auto& [ms, mask] : c.changes) ScriptButtons(start + ms, mask);
            EXPECT_FALSE(KeyPressed());
            ASSERT_EQ(HostMilliseconds(), start);
            if (wait == Wait::Delay) {
                Delay(kWaitMs);
            } else {
                ScriptKey(start + kWaitMs, 'k');
                EXPECT_EQ(ReadKey(), 'k');
            }
            ASSERT_EQ(HostMilliseconds(), start + kWaitMs);
            EXPECT_EQ(StatesReadUntil(start + 200), c.seen)
                << c.what << (wait == Wait::Delay ? ", Delay" : ", key read");
        }
    }
}

}  // namespace
