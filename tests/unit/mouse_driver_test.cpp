// The emulated mouse driver through INT 33h: reset and status, reading buttons
// and position after the host moved, the ranges of functions 7 and 8 and their
// clamping, setting the position, and a machine without a driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/host/script/script_host.h"
#include "platform/mouse_driver.h"

namespace {

// Keeps the script alive, so that function 3's idle wait just moves the clock.
constexpr uint64_t kFarFuture = 1000000;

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

class MouseDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptReset();
        ScriptCall(kFarFuture, [] {});
        SetMouseDriverPresent(true);
        ResetMouseDriver();
    }
    void TearDown() override { SetMouseDriverPresent(true); }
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
    SetEmulatedMode(GraphicsMode{});
    int16_t driver = CGA;
    int16_t mode = CGAC2;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    Call(0);
    EXPECT_EQ(Read(), (Position{0, 160, 100}));
    HostPointerAt(1000, 1000);
    EXPECT_EQ(Read(), (Position{0, 319, 199}));
    CloseGraph();
    ResetGraphics();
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

}  // namespace

namespace {

// A press and its release that reach the host together: each read sees one
// button state, so the click is not lost between two polls.
TEST_F(MouseDriverTest, AQuickClickReachesTheReadsOneStateAtATime) {
    const uint64_t now = HostMilliseconds();
    ScriptButtons(now + 5, 1);
    ScriptButtons(now + 5, 0);
    ScriptButtons(now + 5, 2);
    ScriptButtons(now + 5, 0);
    std::vector<int16_t> seen;
    for (int i = 0; i < 8; ++i) {
        const int16_t buttons = Read().buttons;
        if (seen.empty() || seen.back() != buttons) seen.push_back(buttons);
    }
    EXPECT_EQ(seen, (std::vector<int16_t>{1, 0, 2, 0}));
}

}  // namespace
