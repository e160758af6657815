// The main loop: the start screen, the cursor following the mouse with the
// shape of the zone under it, and which presses run a menu entry.
#include <gtest/gtest.h>

#include "platform/mouse_driver/mouse_driver.h"
#include "support/golden.h"
#include "support/scenario.h"

namespace {

// Inside the message box that "Hit a key" opens, clear of its outline and text.
constexpr int kBoxProbeX = 52;
constexpr int kBoxProbeY = 104;
constexpr uint8_t kBoxFill = 1;

Snapshot BlackScreen() {
    Snapshot shot;
    shot.width = 320;
    shot.height = 200;
    shot.colors = 4;
    shot.pixels.assign(320 * 200, 0);
    return shot;
}

class MainLoopTest : public ScenarioTest {};

TEST_F(MainLoopTest, StartScreenMatchesGolden) {
    ::testing::AssertionResult matched = ::testing::AssertionFailure() << "never compared";
    ScriptCall(10, [&] { matched = MatchesGolden("start_screen"); });
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_TRUE(matched);
}

TEST_F(MainLoopTest, StartsWithThePointingHandAtTheOrigin) {
    for (bool driver : {true, false}) {
        SCOPED_TRACE(driver ? "with a mouse driver" : "without a mouse driver");
        SetUp();
        SetMouseDriverPresent(driver);
        Snapshot start;
        SnapshotAt(10, start);
        ScriptCall(50, [] {});
        EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
        EXPECT_EQ(CursorShapeAt(start, BlackScreen(), 0, 0), kPointingHandCursor);
        EXPECT_EQ(start.At(1, 26), 3) << "menu panel drawn";
    }
}

TEST_F(MainLoopTest, CursorTakesTheShapeOfTheZoneUnderIt) {
    struct Case {
        int x, y, shape;
        const char* where;
    };
    const Case cases[] = {
        {40, 50, kPointingHandCursor, "on Load a file"},
        {150, 85, kPointingHandCursor, "last pixel of Quit"},
        {5, 30, kOpenHandCursor, "panel above entries"},
        {151, 50, kOpenHandCursor, "panel right of entries"},
        {200, 150, kArrowCursor, "outside the panel"},
        {20, 96, kArrowCursor, "just below the panel"},
    };
    Snapshot background;
    SnapshotAt(5, background);
    std::vector<Snapshot> shots(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        ScriptMove(100 * (i + 1), cases[i].x, cases[i].y);
        SnapshotAt(100 * (i + 1) + 50, shots[i]);
    }
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].where);
        EXPECT_EQ(CursorShapeAt(shots[i], background, cases[i].x, cases[i].y), cases[i].shape);
        EXPECT_EQ(FirstDifference(background, shots[i],
                                  {CursorRect(0, 0), CursorRect(cases[i].x, cases[i].y)}),
                  "");
    }
}

TEST_F(MainLoopTest, MovesLeaveNoTraceEvenWhenTheyOverlap) {
    Snapshot background, shifted;
    SnapshotAt(5, background);
    ScriptMove(100, 200, 150);
    ScriptMove(200, 201, 151);
    SnapshotAt(250, shifted);
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(CursorShapeAt(shifted, background, 201, 151), kArrowCursor);
    EXPECT_EQ(FirstDifference(background, shifted, {CursorRect(0, 0), CursorRect(201, 151)}), "");
}

TEST_F(MainLoopTest, CursorReachesTheBottomRightCorner) {
    Snapshot background, corner, away;
    SnapshotAt(5, background);
    ScriptMove(100, 400, 300);  // clamped by the mouse range to (308, 184)
    SnapshotAt(150, corner);
    ScriptMove(200, 100, 150);
    SnapshotAt(250, away);
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(CursorShapeAt(corner, background, 308, 184), kArrowCursor);
    EXPECT_EQ(corner.At(314, 199), 3) << "the arrow's tail on the last row";
    EXPECT_EQ(FirstDifference(background, away, {CursorRect(0, 0), CursorRect(100, 150)}), "");
}

TEST_F(MainLoopTest, EveryButtonRunsAnEntry) {
    for (int mask : {1, 2, 4, 3}) {
        SCOPED_TRACE(mask);
        SetUp();
        Snapshot open;
        ScriptClick(20, EntryX(), EntryY(kHitKeyEntry), static_cast<uint16_t>(mask));
        SnapshotAt(300, open);
        EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
        EXPECT_EQ(open.At(kBoxProbeX, kBoxProbeY), kBoxFill);
    }
}

TEST_F(MainLoopTest, PressesOffTheEntriesDoNothing) {
    Snapshot background, after;
    SnapshotAt(5, background);
    ScriptClick(100, 5, 30);     // the panel, outside the entries
    ScriptClick(300, 200, 150);  // outside the panel
    SnapshotAt(600, after);
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(FirstDifference(background, after, {CursorRect(0, 0), CursorRect(200, 150)}), "");
}

TEST_F(MainLoopTest, AHeldButtonMovedOntoAnEntryDoesNotRunIt) {
    Snapshot held, pressedAgain;
    ScriptMove(10, 200, 150);
    ScriptButtons(20, 1);
    ScriptMove(40, EntryX(), EntryY(kHitKeyEntry));
    SnapshotAt(200, held);
    ScriptButtons(300, 0);
    ScriptButtons(400, 1);
    SnapshotAt(500, pressedAgain);
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_NE(held.At(kBoxProbeX, kBoxProbeY), kBoxFill);
    EXPECT_EQ(pressedAgain.At(kBoxProbeX, kBoxProbeY), kBoxFill);
}

TEST_F(MainLoopTest, AButtonStillHeldAfterADialogDoesNotRunTheEntryBelow) {
    // "Quit?" answered NO by a click whose release comes late; the pointer then
    // sits on "Hit a key" with the button still down.
    Snapshot afterRelease, afterNewPress;
    ClickMenuEntry(20, kQuitEntry);
    const Control& no = ControlNamed("quit_no");
    ScriptMove(300, no.x, no.y);
    ScriptButtons(310, 1);
    ScriptMove(400, EntryX(), EntryY(kHitKeyEntry));
    ScriptButtons(600, 0);
    SnapshotAt(650, afterRelease);
    ScriptButtons(700, 1);
    SnapshotAt(800, afterNewPress);
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_NE(afterRelease.At(kBoxProbeX, kBoxProbeY), kBoxFill);
    EXPECT_EQ(afterNewPress.At(kBoxProbeX, kBoxProbeY), kBoxFill);
}

}  // namespace
