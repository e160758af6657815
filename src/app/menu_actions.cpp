// The menu actions.
//
// Results go in the area (200, 80) to (319, 115), written left and bottom
// justified, so every text lies above its reference row and inside the black
// bar that wipes it. Nothing is polled during the two-second wait: keys typed
// meanwhile stay pending for the next dialog, and the cursor catches up with
// the mouse on the main loop's next pass.
#include "app/menu_actions.h"

#include "app/quit_request.h"
#include "dialogs/choice_box.h"
#include "dialogs/confirm_box.h"
#include "dialogs/file_selector.h"
#include "dialogs/message_box.h"
#include "platform/graphics/graphics.h"
#include "platform/runtime/console.h"

const std::array<std::string, 3> kColorNames = {"Green", "Red", "Brown"};

namespace {

constexpr uint16_t kResultShownMs = 2000;

void ShowThenWipe(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    Delay(kResultShownMs);
    SetFillStyle(SolidFill, 0);
    Bar(x1, y1, x2, y2);
}

}  // namespace

void LoadFileAction() {
    const std::string name = SelectFile("*.exe", "Select any file:");
    SetColor(1);
    if (IsCancelMarker(name)) {
        OutTextXY(200, 100, "Aborted");
    } else {
        OutTextXY(200, 90, "You selected:");
        OutTextXY(200, 100, name);
    }
    ShowThenWipe(200, 80, 319, 105);
}

void ChooseColorAction() {
    const int16_t color = ChoiceBox(3, "Select a color", kColorNames);
    SetColor(3);
    OutTextXY(200, 100, "Your color is: ");
    // The answer goes to SetColor whatever it is; only 1 to 3 have a name.
    SetColor(static_cast<uint16_t>(color));
    if (color >= 1 && color <= 3) OutTextXY(200, 110, kColorNames[static_cast<size_t>(color - 1)]);
    ShowThenWipe(200, 90, 319, 115);
}

void HitKeyAction() {
    const char key = MessageBox("Hit a key or click mouse");
    SetColor(1);
    if (key == '\0') {
        OutTextXY(200, 100, "Mouse clicked");
    } else {
        OutTextXY(200, 100, std::string("\"") + key + "\" key hit");
    }
    ShowThenWipe(200, 90, 319, 105);
}

void QuitAction() {
    QuitRequested = ConfirmBox(100, 80, "Quit?");
}
