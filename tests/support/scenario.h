// Scenario harness: the real program, from start-up on, in-process on the
// script host. A test builds a script (src/host/script/script_host.h),
// runs the program, and looks at the frames, logs and exit code it left.
//
//     TEST_F(ScenarioTest, QuitByKey) {
//         ScriptType(10, "y");                 // typed at the menu: stays pending
//         ClickMenuEntry(20, kQuitEntry);       // the box takes the pending key
//         EXPECT_EQ(RunBrindlewick(), 0);
//     }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/script/script_host.h"
#include "mouse/cursor.h"
#include "mouse/mouse.h"
#include "platform/graphics/graphics.h"
#include "support/controls.h"
#include "support/machine.h"

// A copy of the screen at one moment.
struct Snapshot {
    int width = 0;
    int height = 0;
    int colors = 0;
    std::vector<uint8_t> pixels;
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

struct Rect {
    int x1, y1, x2, y2;  // inclusive
    bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The screen as the graphics layer holds it now (graphics must be active).
Snapshot TakeSnapshot();
// Schedules a snapshot into `into` at atMs.
void SnapshotAt(uint64_t atMs, Snapshot& into);

// Empty when equal outside `skip`; otherwise names the first difference.
std::string FirstDifference(const Snapshot& expected, const Snapshot& actual,
                            const std::vector<Rect>& skip = {});
// The pixels of `rect` that have `color`.
int CountColor(const Snapshot& shot, const Rect& rect, uint8_t color);
// Pixels inside `rect` that differ between the two.
int CountDifferences(const Snapshot& a, const Snapshot& b, const Rect& rect);

// The cursor's rectangle at (x, y).
inline Rect CursorRect(int x, int y) {
    return {x, y, x + 11, y + 15};
}

// Runs the whole program; returns its exit code.
int RunBrindlewick();

// Menu entries and a point on each (inside its zone, outside the others),
// from the table of controls. All four lie on one column.
enum MenuEntry {
    kLoadFileEntry = kLoadFileZone,
    kChooseColorEntry = kChooseColorZone,
    kHitKeyEntry = kHitKeyZone,
    kQuitEntry = kQuitZone,
};
const Control& EntryControl(MenuEntry entry);
inline int EntryX() {
    return EntryControl(kLoadFileEntry).x;
}
inline int EntryY(MenuEntry entry) {
    return EntryControl(entry).y;
}
// Moves onto the entry and clicks it at atMs.
void ClickMenuEntry(uint64_t atMs, MenuEntry entry);
// Moves onto the control (support/controls.txt) and clicks it at atMs.
void ClickControl(uint64_t atMs, std::string_view control);
// The cursor's rectangle where a click on the control leaves it.
Rect ControlCursorRect(std::string_view control);

// The machine reset to its defaults before and after each test (MachineTest).
class ScenarioTest : public MachineTest {};

// Runs body as the program after a start-up of its own: graphics in the
// emulated mode, the screen covered with a busy pattern (so that a restore
// that misses a pixel shows), the mouse free over the whole screen, and the
// cursor shown at (0, 0). For testing one dialog on any screen mode.
int RunWithDialog(void (*body)());
// The pattern RunWithDialog covers the screen with.
void DrawBusyBackground();

// The expected look of texts drawn alone on a black screen of the current
// emulated mode, left and bottom justified: opens graphics, draws, snapshots
// and closes again. Call it outside a program run.
struct TextItem {
    int x, y;
    std::string text;
    uint16_t color;
};
Snapshot RenderTextsAlone(const std::vector<TextItem>& items);

// Which cursor image (1 to 3) is drawn at (x, y) over `background`, or 0 when
// none matches exactly.
int CursorShapeAt(const Snapshot& shot, const Snapshot& background, int x, int y);
