// Scrolling the file selector's list: the arrows (and their beep when they
// cannot move), the scroll bar, and the thumb's size and place.
#include <gtest/gtest.h>

#include "dialogs/file_list.h"
#include "scenario/file_selector_fixture.h"

namespace {

constexpr uint8_t kField = 3;  // the field colour 7 paints as 3 in four colours
constexpr uint8_t kInk = 0;
constexpr int kBarLeft = kSelX + 146, kBarRight = kSelX + 158;

int Beeps() {
    int count = 0;
    for (const ScriptTone& tone : ScriptTones()) count += tone.hz != 0 ? 1 : 0;
    return count;
}

// The thumb's outline spans top to bottom (relative rows), with the bar's
// inside in the field colour above and below it.
void ExpectThumb(const Snapshot& shot, int top, int bottom) {
    const int width = kBarRight - kBarLeft + 1;
    EXPECT_EQ(CountColor(shot, {kBarLeft, kSelY + top, kBarRight, kSelY + top}, kInk), width)
        << "top edge at " << top;
    EXPECT_EQ(CountColor(shot, {kBarLeft, kSelY + bottom, kBarRight, kSelY + bottom}, kInk), width)
        << "bottom edge at " << bottom;
    const Rect above{kBarLeft + 1, kSelY + 51, kBarRight - 1, kSelY + top - 1};
    const Rect below{kBarLeft + 1, kSelY + bottom + 1, kBarRight - 1, kSelY + 149};
    if (top > 51) {
        EXPECT_EQ(CountColor(shot, above, kField), (above.x2 - above.x1 + 1) * (top - 51));
    }
    if (bottom < 149) {
        EXPECT_EQ(CountColor(shot, below, kField), (below.x2 - below.x1 + 1) * (149 - bottom));
    }
}

class FileSelectorScroll : public FileSelectorScenario {
protected:
    void Files(int count) {
        for (int i = 0; i < count; ++i) tree.File("f" + std::to_string(100 + i) + ".exe");
    }
    void ExpectTop(int16_t listTop) {
        Check([listTop](const Snapshot&) { EXPECT_EQ(FileSelector.ListTop, listTop); });
    }
};

TEST_F(FileSelectorScroll, ArrowsAndBarMoveTheListAndThumb) {
    Files(25);  // T = 25: the thumb is 1000 / 25 = 40 pixels long
    MapDrives();
    OpenSelector();
    Check([](const Snapshot& shot) { ExpectThumb(shot, 50, 90); });
    Click(kArrowX, kUpY);  // at the top: beeps
    ExpectTop(0);
    for (int i = 0; i < 3; ++i) Click(kArrowX, kDownY);
    Check([](const Snapshot& shot) {
        EXPECT_EQ(FileSelector.ListTop, 3);
        ExpectThumb(shot, 62, 102);  // 3 * 100 / 25 = 12 below the bar's top
        EXPECT_EQ(ListRow(shot, 0), FileSelector.FileNames[3].substr(0, 8));
    });
    Click(kArrowX, kUpY);
    ExpectTop(2);
    Click(kRowX, kSelY + 150);  // an eleventh row, not shown: entry 2 + 10 + 1
    Check([](const Snapshot&) { EXPECT_EQ(FileSelector.CurrentName, FileSelector.FileNames[12]); });
    Click(kArrowX, kSelY + 100);  // (100 - 45) * 15 / 100
    ExpectTop(8);
    Click(kArrowX, kSelY + 149);  // (149 - 45) * 15 / 100: the last page
    Check([](const Snapshot& shot) {
        EXPECT_EQ(FileSelector.ListTop, 15);
        ExpectThumb(shot, 110, 150);
        EXPECT_EQ(ListRow(shot, 9), FileSelector.FileNames[24].substr(0, 8));
    });
    Click(kArrowX, kDownY);  // at the end: beeps
    ExpectTop(15);
    CheckNothingOutsideWindow();
    ScriptKey(Step(), 27);
    ScriptCall(Step(3000), [] {});

    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(Beeps(), 2);
}

TEST_F(FileSelectorScroll, ShortListsNeverScroll) {
    Files(10);
    MapDrives();
    OpenSelector();
    Click(kArrowX, kDownY);
    Click(kArrowX, kSelY + 149);
    Check([](const Snapshot& shot) {
        EXPECT_EQ(FileSelector.ListTop, 0);
        ExpectThumb(shot, 50, 150);  // ten rows or fewer: the thumb fills the bar
    });
    ScriptKey(Step(), 27);
    ScriptCall(Step(3000), [] {});
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(Beeps(), 1);
}

// Low on the bar the list scrolls past its last full page. The thumb then
// rests at the bar's bottom: the down arrow's box, which nothing redraws,
// stays as it was.
TEST_F(FileSelectorScroll, ScrollingPastTheEndKeepsTheThumbInTheBar) {
    Files(230);  // 200 kept
    MapDrives();
    OpenSelector();
    Snapshot opened;
    ScriptMove(Step(), kParkX, kParkY);
    SnapshotAt(Step(50), opened);
    Click(kArrowX, kSelY + 149);  // (149 - 45) * 190 / 100 = 197 > 190
    Check([&opened](const Snapshot& shot) {
        EXPECT_EQ(FileSelector.ListTop, 197);
        EXPECT_EQ(FileSelector.FileCount, 200);
        EXPECT_EQ(ListRow(shot, 2), FileSelector.FileNames[199].substr(0, 8));
        EXPECT_EQ(ListRow(shot, 3), "");
        ExpectThumb(shot, 145, 150);
        const Rect downBox{kSelX + 144, kSelY + 151, kSelX + 160, kSelY + 160};
        EXPECT_EQ(CountDifferences(opened, shot, downBox), 0);
    });
    Click(kArrowX, kDownY);  // beeps
    Click(kArrowX, kUpY);    // one entry back
    ExpectTop(196);
    Click(kRowX, kSelY + 150);  // the last pixel row counts as an eleventh row
    Check([](const Snapshot&) { EXPECT_EQ(FileSelector.CurrentName, ""); });
    ScriptKey(Step(), 27);
    ScriptCall(Step(3000), [] {});
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    EXPECT_EQ(Beeps(), 1);
}

}  // namespace
