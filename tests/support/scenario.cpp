// The scenario harness.
#include "support/scenario.h"

#include <sstream>

#include "app/startup.h"
#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
#include "platform/interrupts.h"
#include "platform/machine.h"
#include "platform/mouse_driver/mouse_driver.h"
#include "platform/runtime/runtime.h"

Snapshot TakeSnapshot() {
    const FrameView view = CurrentFrame();
    Snapshot shot;
    shot.width = view.width;
    shot.height = view.height;
    shot.colors = view.colors;
    if (view.pixels != nullptr) {
        shot.pixels.assign(view.pixels, view.pixels + static_cast<size_t>(view.width) *
                                                          static_cast<size_t>(view.height));
    }
    return shot;
}

void SnapshotAt(uint64_t atMs, Snapshot& into) {
    ScriptCall(atMs, [&into] { into = TakeSnapshot(); });
}

std::string FirstDifference(const Snapshot& expected, const Snapshot& actual,
                            const std::vector<Rect>& skip) {
    if (expected.width != actual.width || expected.height != actual.height) {
        std::ostringstream out;
        out << "size " << actual.width << "x" << actual.height << ", expected " << expected.width
            << "x" << expected.height;
        return out.str();
    }
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            bool skipped = false;
            for (const Rect& rect : skip) skipped = skipped || rect.Contains(x, y);
            if (skipped || expected.At(x, y) == actual.At(x, y)) continue;
            std::ostringstream out;
            out << "first difference at (" << x << ", " << y << "): expected "
                << int{expected.At(x, y)} << ", actual " << int{actual.At(x, y)};
            return out.str();
        }
    }
    return "";
}

int CountColor(const Snapshot& shot, const Rect& rect, uint8_t color) {
    int count = 0;
    for (int y = std::max(rect.y1, 0); y <= std::min(rect.y2, shot.height - 1); ++y) {
        for (int x = std::max(rect.x1, 0); x <= std::min(rect.x2, shot.width - 1); ++x) {
            count += shot.At(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

int CountDifferences(const Snapshot& a, const Snapshot& b, const Rect& rect) {
    int count = 0;
    for (int y = std::max(rect.y1, 0); y <= std::min(rect.y2, a.height - 1); ++y) {
        for (int x = std::max(rect.x1, 0); x <= std::min(rect.x2, a.width - 1); ++x) {
            count += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
    }
    return count;
}

int RunBrindlewick() {
    return RunProgram(BrindlewickMain);
}

const Control& EntryControl(MenuEntry entry) {
    switch (entry) {
        case kLoadFileEntry:
            return ControlNamed("menu_load_file");
        case kChooseColorEntry:
            return ControlNamed("menu_choose_color");
        case kHitKeyEntry:
            return ControlNamed("menu_hit_key");
        case kQuitEntry:
            return ControlNamed("menu_quit");
    }
    return ControlNamed("an entry that is not on the menu");
}

void ClickMenuEntry(uint64_t atMs, MenuEntry entry) {
    ScriptClick(atMs, EntryX(), EntryY(entry));
}

void ClickControl(uint64_t atMs, std::string_view control) {
    const Control& at = ControlNamed(control);
    ScriptClick(atMs, at.x, at.y);
}

Rect ControlCursorRect(std::string_view control) {
    const Control& at = ControlNamed(control);
    return CursorRect(at.x, at.y);
}
