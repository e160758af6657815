// A minimal program around one dialog, and checks of the cursor's image.
#include <array>
#include <string_view>

#include "app/startup.h"
#include "mouse/cursor.h"
#include "mouse/mouse.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"
#include "platform/runtime/runtime.h"
#include "support/cursor_reference.h"
#include "support/scenario.h"

namespace {

void (*DialogBody)() = nullptr;

void DialogProgram() {
    StartGraphics();
    DrawBusyBackground();
    SetTextJustify(LeftText, BottomText);
    if (ResetMouse() == -1) {
        SetMouseRange(0, static_cast<int16_t>(GetMaxX() - 11), 0,
                      static_cast<int16_t>(GetMaxY() - 15));
        SetMousePos(0, 0);
    }
    MouseState = {};
    AllocateCursorSaveBuffer();
    ShowCursor(0, 0, kPointingHandCursor);
    DialogBody();
}

using cursor_reference::kCursorPictures;
using cursor_reference::LegendColor;
using cursor_reference::Picture;

bool ImageMatches(const Picture& picture, const Snapshot& shot, const Snapshot& background, int x,
                  int y, int colors) {
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 12; ++column) {
            const int px = x + column;
            const int py = y + row;
            if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
            const int legend =
                LegendColor(picture[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            const int expected = legend < 0 ? background.At(px, py) : legend % colors;
            if (shot.At(px, py) != expected) return false;
        }
    }
    return true;
}

}  // namespace

void DrawBusyBackground() {
    SetFillStyle(InterleaveFill, 2);
    Bar(0, 0, GetMaxX(), GetMaxY());
    SetColor(1);
    for (int16_t x = 0; x < GetMaxX(); x = static_cast<int16_t>(x + 7)) Line(x, 0, x, GetMaxY());
}

int RunWithDialog(void (*body)()) {
    DialogBody = body;
    return RunProgram(DialogProgram);
}

Snapshot RenderTextsAlone(const std::vector<TextItem>& items) {
    int16_t driver = CGA;
    int16_t mode = CGAC2;
    InitGraph(driver, mode, "");
    SetTextJustify(LeftText, BottomText);
    for (const TextItem& item : items) {
        SetColor(item.color);
        OutTextXY(static_cast<int16_t>(item.x), static_cast<int16_t>(item.y), item.text);
    }
    Snapshot shot = TakeSnapshot();
    CloseGraph();
    ResetGraphics();
    return shot;
}

int CursorShapeAt(const Snapshot& shot, const Snapshot& background, int x, int y) {
    const int colors = shot.colors > 0 ? shot.colors : 4;
    for (int shape = 1; shape <= 3; ++shape) {
        if (ImageMatches(kCursorPictures[static_cast<size_t>(shape - 1)], shot, background, x, y,
                         colors)) {
            return shape;
        }
    }
    return 0;
}
