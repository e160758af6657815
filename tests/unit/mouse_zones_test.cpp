// Hot zones and the software cursor's save-draw-restore cycle.
#include <gtest/gtest.h>

#include "dialogs/int_to_str.h"
#include "host/script/script_host.h"
#include "mouse/cursor.h"
#include "mouse/mouse.h"
#include "platform/graphics/graphics.h"
#include "platform/runtime/runtime.h"
#include "support/scenario.h"

namespace {

TEST(FindZone, MenuZonesBoundsAndOverlaps) {
    struct Case {
        int16_t x, y, zone;
    };
    const Case cases[] = {
        {20, 46, 1},  {150, 55, 1}, {20, 56, 2},       {150, 85, 4},
        {85, 70, 3},  {151, 50, 5}, {20, 45, 5},       {0, 25, 5},
        {160, 95, 5}, {19, 50, 5},  {161, 50, 0},      {0, 24, 0},
        {0, 96, 0},   {-1, 50, 0},  {32767, 32767, 0}, {-32768, -32768, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindZone(c.x, c.y, kMenuZoneCount, kMenuZones), c.zone)
            << "(" << c.x << ", " << c.y << ")";
    }
}

TEST(FindZone, CountLimitsTheSearch) {
    EXPECT_EQ(FindZone(40, 50, 0, kMenuZones), 0);
    EXPECT_EQ(FindZone(40, 50, -3, kMenuZones), 0);
    EXPECT_EQ(FindZone(5, 30, 4, kMenuZones), 0) << "zone 5 not searched";
    EXPECT_EQ(FindZone(5, 30, 100, kMenuZones), 5) << "a count past the table reads only the table";
    const std::array<HotZone, 2> overlapping = {{{0, 10, 0, 10}, {5, 15, 5, 15}}};
    EXPECT_EQ(FindZone(7, 7, 2, overlapping), 1) << "the earlier zone wins";
    EXPECT_EQ(FindZone(12, 12, 2, overlapping), 2);
}

TEST(IntToStr, Texts) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {-21, "-21"},
        {32767, "32767"},
        {INT32_MIN, "-2147483648"},
        {INT32_MAX, "2147483647"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(IntToStr(value), text);
}

// The cursor drawn straight onto a busy screen, outside any program run.
class CursorTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        int16_t driver = CGA;
        int16_t mode = CGAC2;
        InitGraph(driver, mode, "");
        DrawBusyBackground();
        AllocateCursorSaveBuffer();
        background = TakeSnapshot();
    }
    void TearDown() override {
        CloseGraph();
        MachineTest::TearDown();
    }
    Snapshot background;
};

TEST_F(CursorTest, ShowThenHideLeavesTheScreenAsItWas) {
    for (CursorShape shape : {kOpenHandCursor, kPointingHandCursor, kArrowCursor}) {
        ShowCursor(100, 50, shape);
        const Snapshot shown = TakeSnapshot();
        EXPECT_EQ(CursorShapeAt(shown, background, 100, 50), shape);
        EXPECT_EQ(FirstDifference(background, shown, {CursorRect(100, 50)}), "");
        HideCursor(100, 50);
        EXPECT_EQ(FirstDifference(background, TakeSnapshot()), "") << "shape " << shape;
    }
}

TEST_F(CursorTest, MovesLeaveNoTraceOfTheOldImage) {
    struct Case {
        int16_t fromX, fromY, toX, toY;
        CursorShape from, to;
    };
    const Case cases[] = {
        {100, 50, 100, 50, kPointingHandCursor, kOpenHandCursor},  // same place, new shape
        {100, 50, 101, 50, kArrowCursor, kArrowCursor},            // one pixel right
        {100, 50, 95, 45, kOpenHandCursor, kPointingHandCursor},   // overlapping up and left
        {100, 50, 200, 120, kPointingHandCursor, kArrowCursor},
    };
    for (const Case& c : cases) {
        ShowCursor(c.fromX, c.fromY, c.from);
        MoveCursor(c.toX, c.toY, c.fromX, c.fromY, c.to);
        const Snapshot moved = TakeSnapshot();
        EXPECT_EQ(CursorShapeAt(moved, background, c.toX, c.toY), c.to);
        EXPECT_EQ(FirstDifference(background, moved, {CursorRect(c.toX, c.toY)}), "");
        HideCursor(c.toX, c.toY);
        EXPECT_EQ(FirstDifference(background, TakeSnapshot()), "");
    }
}

TEST_F(CursorTest, ColourEightPaintsBlackAndZeroShowsThrough) {
    ShowCursor(200, 100, kArrowCursor);
    const Snapshot shown = TakeSnapshot();
    EXPECT_EQ(shown.At(200, 100), 0) << "tip, colour 8";
    EXPECT_EQ(shown.At(201, 102), 3) << "colour 15";
    EXPECT_EQ(shown.At(211, 100), background.At(211, 100)) << "see-through";
    HideCursor(200, 100);
}

TEST_F(CursorTest, CornerOfTheScreen) {
    ShowCursor(308, 184, kOpenHandCursor);
    const Snapshot shown = TakeSnapshot();
    EXPECT_EQ(CursorShapeAt(shown, background, 308, 184), kOpenHandCursor);
    EXPECT_EQ(shown.At(318, 199), background.At(318, 199)) << "see-through corner pixel";
    EXPECT_EQ(shown.At(316, 199), 0) << "the hand's last row reaches the bottom";
    HideCursor(308, 184);
    EXPECT_EQ(FirstDifference(background, TakeSnapshot()), "");
}

}  // namespace
