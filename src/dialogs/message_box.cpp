// The message box: a panel sized to its text, no zones; any new press or any
// key ends it. A button already held when it opens has to be released and
// pressed again, because each pass records the mask before it polls.
#include "dialogs/message_box.h"

#include <algorithm>

#include "dialogs/dialog_frame.h"
#include "dialogs/panel.h"
#include "mouse/cursor.h"
#include "platform/graphics/graphics.h"

namespace {

struct BoxCorners {
    int16_t x1, y1, x2, y2;
};

BoxCorners BoxFor(int32_t length) {
    if (WideLayout()) {
        return {static_cast<int16_t>(204 - 4 * length), 250, static_cast<int16_t>(236 + 4 * length),
                300};
    }
    BoxCorners box{static_cast<int16_t>(144 - 4 * length), 100,
                   static_cast<int16_t>(176 + 4 * length), 150};
    if (box.x1 < 0) box = {0, 100, GetMaxX(), 150};
    return box;
}

void WaitForKeyOrPress() {
    ReadMouse(MouseState.Buttons, MouseState.MouseX, MouseState.MouseY);
    do {
        MouseState.PrevButtons = MouseState.Buttons;
        FollowMouse();
    } while (!KeyPressed() && !NewPressPresent());
}

}  // namespace

char MessageBox(const std::string& text) {
    const auto length = static_cast<int32_t>(std::min<size_t>(text.size(), 255));
    const BoxCorners box = BoxFor(length);
    if (length > 0) {
        SaveDialogArea(box.x1, box.y1, box.x2, box.y2);
        if (CurrentColorTier() != ColorTier::Four) {
            DrawPanel(box.x1, box.y1, box.x2, box.y2, 7, 5);
        } else {
            DrawPanel(box.x1, box.y1, box.x2, box.y2, 1, 0);
        }
        // The box is sized for at most 255 characters, and so is what is drawn.
        OutTextXY(static_cast<int16_t>(box.x1 + 16), static_cast<int16_t>(box.y1 + 30),
                  text.substr(0, static_cast<size_t>(length)));
        ShowCursor(MouseState.CursorX, MouseState.CursorY, kPointingHandCursor);
    }
    WaitForKeyOrPress();
    const char result = KeyPressed() ? ReadKey() : '\0';
    if (length > 0) RestoreDialogArea(box.x1, box.y1, box.x2, box.y2);
    return result;
}
