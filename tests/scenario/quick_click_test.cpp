// Quick clicks in the running program: every click here is a tap, its press
// and release reaching the host at the same instant, as a touchpad sends them.
// Each one must act exactly as a held click does: in the menu, in each of the
// three boxes, and on the file selector's list, buttons and scroll arrows.
//
// Inside a dialog the modal loop reads the mouse and then tests the keyboard,
// and both poll the host, so which poll takes a tap depends on when it comes.
// Each case therefore runs with its taps shifted through a whole pass of the
// loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/file_list.h"
#include "scenario/file_selector_fixture.h"

namespace {

using namespace std::string_literals;

// Past two idle waits of the modal loop: one pass.
constexpr uint64_t kShiftsMs[] = {0, 5, 10, 15, 20, 25, 30, 35};

class QuickClicks : public FileSelectorScenario {
public:
    void SetUp() override {
        FileSelectorScenario::SetUp();
        tree.File("games/play.exe");
        for (int i = 0; i < 24; ++i) tree.File("f" + std::to_string(100 + i) + ".exe");
    }

    std::string picked;  // a name the test picked, as the name field showed it

    void Tap(int x, int y) { ScriptTap(Step(), x, y); }
    void Tap(const char* control) { Tap(ControlNamed(control).x, ControlNamed(control).y); }

    // Parks the cursor, takes `before`, and taps the menu entry; the taps
    // after it come shift ms later than they would.
    void TapMenu(MenuEntry entry, uint64_t shift) {
        ScriptMove(50, kParkX, kParkY);
        SnapshotAt(80, before);
        ScriptTap(100, EntryX(), EntryY(entry));
        now = 100 + shift;
    }

    // The row of a name is looked up when the tap is due (DOS lists in its
    // own order), and the tap follows right away.
    void TapEntry(const std::string& name) {
        const uint64_t at = Step();
        ScriptCall(at, [name, at] {
            const int row = ShownRowOf(name);
            ASSERT_GE(row, 0) << name << " is not shown";
            ScriptTap(at + 10, kRowX, RowY(row));
        });
    }

    // Reads the result line at (200, bottomY) in ink a second into its two
    // seconds, then lets it be wiped.
    void ExpectResult(int bottomY, uint8_t ink, const std::string& text) {
        ScriptCall(Step(1000),
                   [=] { EXPECT_EQ(ReadCells(TakeSnapshot(), 200, bottomY, 15, ink), text); });
        ScriptCall(Step(2000), [] {});
    }

    // Back at the menu, the screen as it was before the first tap.
    void ExpectMenuAsBefore() {
        ScriptMove(Step(), kParkX, kParkY);
        ScriptCall(Step(), [this] {
            EXPECT_EQ(FirstDifference(before, TakeSnapshot(), {CursorRect(kParkX, kParkY)}), "");
        });
    }
};

struct QuickClickCase {
    const char* where;
    std::function<void(QuickClicks&, uint64_t shift)> act;  // schedules the taps and checks
    int exitCode;
};

TEST_F(QuickClicks, ATapActsAsAClickEverywhere) {
    const std::vector<QuickClickCase> cases = {
        {"menu entry",
         [](QuickClicks& t, uint64_t shift) {
             t.TapMenu(kQuitEntry, shift);
             ScriptKey(t.Step(), 'y');
         },
         0},
        {"message box",
         [](QuickClicks& t, uint64_t shift) {
             t.TapMenu(kHitKeyEntry, shift);
             t.Tap(100, 170);
             t.ExpectResult(100, 1, "Mouse clicked");
         },
         kScriptEndedExitCode},
        {"Yes/No box, YES",
         [](QuickClicks& t, uint64_t shift) {
             t.TapMenu(kQuitEntry, shift);
             t.Tap("quit_yes");
         },
         0},
        {"Yes/No box, NO",
         [](QuickClicks& t, uint64_t shift) {
             t.TapMenu(kQuitEntry, shift);
             t.Tap("quit_no");
             t.ExpectMenuAsBefore();
         },
         kScriptEndedExitCode},
        {"choice box, option 2",
         [](QuickClicks& t, uint64_t shift) {
             t.TapMenu(kChooseColorEntry, shift);
             t.Tap("color_red");
             t.ExpectResult(110, 2, "Red");
         },
         kScriptEndedExitCode},
        {"file list: a tap selects, a second opens",
         [](QuickClicks& t, uint64_t shift) {
             t.TapMenu(kLoadFileEntry, shift);
             t.Tap(kRowX, RowY(3));  // a file: the one directory comes first
             t.Check([&t](const Snapshot& shot) {
                 t.picked = NameField(shot);
                 EXPECT_EQ(t.picked, FileSelector.CurrentName.substr(0, t.picked.size()));
                 EXPECT_EQ(t.picked.substr(0, 1), "F");
             });
             t.Tap(kRowX, RowY(3));
             ScriptCall(t.Step(1000),
                        [&t] { EXPECT_EQ(ReadCells(TakeSnapshot(), 200, 100, 15, 1), t.picked); });
         },
         kScriptEndedExitCode},
        {"OK",
         [](QuickClicks& t, uint64_t shift) {
             t.TapMenu(kLoadFileEntry, shift);
             t.TapEntry("GAMES");
             t.Tap(kOkX, kOkY);
             t.Check([](const Snapshot& shot) { EXPECT_EQ(PathLine(shot), "C:\\GAMES"); });
             ScriptKey(t.Step(), 27);
         },
         kScriptEndedExitCode},
        {"Close",
         [](QuickClicks& t, uint64_t shift) {
             t.TapMenu(kLoadFileEntry, shift);
             t.TapEntry("GAMES");
             t.TapEntry("GAMES");
             t.Tap(kCloseX, kCloseY);
             t.Check([](const Snapshot& shot) { EXPECT_EQ(PathLine(shot), "C:\\"); });
             ScriptKey(t.Step(), 27);
         },
         kScriptEndedExitCode},
        {"Cancel",
         [](QuickClicks& t, uint64_t shift) {
             t.TapMenu(kLoadFileEntry, shift);
             t.Tap(kCancelX, kCancelY);
             t.ExpectResult(100, 1, "Aborted");
         },
         kScriptEndedExitCode},
        {"scroll arrows: down three, up one",
         [](QuickClicks& t, uint64_t shift) {
             t.TapMenu(kLoadFileEntry, shift);
             for (int i = 0; i < 3; ++i) t.Tap(kArrowX, kDownY);
             t.Check([](const Snapshot&) { EXPECT_EQ(FileSelector.ListTop, 3); });
             t.Tap(kArrowX, kUpY);
             t.Check([](const Snapshot&) { EXPECT_EQ(FileSelector.ListTop, 2); });
             ScriptKey(t.Step(), 27);
         },
         kScriptEndedExitCode},
    };
    for (const QuickClickCase& c : cases) {
        for (uint64_t shift : kShiftsMs) {
            SCOPED_TRACE(std::string(c.where) + ", taps shifted by " + std::to_string(shift) +
                         " ms");
            ScenarioTest::SetUp();
            MapDrives();
            c.act(*this, shift);
            ScriptCall(Step(3000), [] {});
            EXPECT_EQ(RunBrindlewick(), c.exitCode);
        }
    }
}

}  // namespace
