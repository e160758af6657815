// The scenario fixture for the file selector: a fixture tree mapped as drive
// C:, the "Load a file" entry clicked to open the selector, and script steps
// spaced widely enough for a beep (250 ms) to end before the next click.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/file_list.h"
#include "mouse/mouse.h"
#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
#include "platform/interrupts.h"
#include "scenario/file_selector_screen.h"
#include "support/fixture_tree.h"
#include "support/scenario.h"

// The list row (0 = first) that shows name, without its NUL; -1 when none.
inline int ShownRowOf(const std::string& name) {
    for (int16_t k = 1; k <= EntryTotal(); ++k) {
        const EntryName& entry = EntryAt(k);
        if (entry.substr(0, entry.find('\0')) == name) return k - 1 - FileSelector.ListTop;
    }
    return -1;
}

// The steps are public so that tables of cases can call them.
class FileSelectorScenario : public ScenarioTest {
public:
    FixtureTree tree;
    uint64_t now = 0;
    Snapshot before;  // the screen before the selector opened, cursor parked

    void MapDrives(const std::string& startDir = "", std::vector<DriveMapping> more = {}) {
        more.insert(more.begin(), {'C', tree.Path(), startDir});
        ConfigureDrives(more, 'C');
    }

    uint64_t Step(uint64_t gap = 400) { return now += gap; }

    // Parks the cursor, takes `before`, and clicks "Load a file".
    void OpenSelector() {
        ScriptMove(50, kParkX, kParkY);
        SnapshotAt(80, before);
        ClickMenuEntry(100, kLoadFileEntry);
        now = 100;
    }

    void Click(int x, int y) { ScriptClick(Step(), x, y); }
    void ClickRow(int r) { Click(kRowX, RowY(r)); }
    // DOS lists a directory in its own order: the row of a name is looked up
    // when the click is due, and the click follows right away.
    void ClickEntry(const std::string& name) {
        const uint64_t at = Step();
        ScriptCall(at, [name, at] {
            const int row = ShownRowOf(name);
            ASSERT_GE(row, 0) << name << " is not shown";
            ScriptClick(at + 10, kRowX, RowY(row));
        });
    }
    // The selector reads one key a pass, and a pass that finds the mouse
    // still idles a little: leave time for every key.
    void Type(const std::string& text) {
        ScriptType(Step(), text);
        Step(40 * text.size());
    }

    // Runs check on the screen with the cursor parked out of the window.
    void Check(std::function<void(const Snapshot&)> check) {
        ScriptMove(Step(), kParkX, kParkY);
        ScriptCall(Step(50), [check] { check(TakeSnapshot()); });
    }

    // The screen outside the window is the screen from before the opening,
    // apart from the parked cursor, which is a hand inside the selector.
    void CheckNothingOutsideWindow() {
        Check([this](const Snapshot& shot) {
            EXPECT_EQ(FirstDifference(before, shot, {kSelectorWindow, CursorRect(kParkX, kParkY)}),
                      "");
        });
    }
};
