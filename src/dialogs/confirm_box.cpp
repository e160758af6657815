// The Yes/No confirmation.
#include "dialogs/confirm_box.h"

#include "dialogs/dialog_frame.h"
#include "dialogs/panel.h"
#include "mouse/cursor.h"
#include "platform/graphics/graphics.h"
#include "platform/runtime/console.h"
#include "platform/runtime/runtime.h"

std::array<HotZone, 2> YesNoZones{};

namespace {

constexpr int kBoxWidth = 200;  // the box runs from x to x + kBoxWidth
constexpr int kPromptX = 16;
constexpr int kFontWidth = 8;
// Whole characters from the prompt's start to the box's last column.
constexpr size_t kPromptRoom = (kBoxWidth + 1 - kPromptX) / kFontWidth;

struct ConfirmColors {
    int16_t fill;
    int16_t ink;  // outline, button frames and text
};

ConfirmColors ColorsForTier() {
    switch (CurrentColorTier()) {
        case ColorTier::Many:
            return {247, 108};
        case ColorTier::Sixteen:
            return {7, 4};
        case ColorTier::Four:
        default:
            return {2, 0};
    }
}

int16_t At(int16_t origin, int offset) {
    return static_cast<int16_t>(origin + offset);
}

void DrawButton(int16_t x, int16_t y, const HotZone& frame, int labelX, const char* label) {
    Rectangle(At(x, frame.xMin), At(y, frame.yMin), At(x, frame.xMax), At(y, frame.yMax));
    OutTextXY(At(x, labelX), At(y, 34 - TextLift()), label);
}

void DrawBox(int16_t x, int16_t y, const std::string& prompt) {
    const ConfirmColors colors = ColorsForTier();
    DrawPanel(x, y, At(x, kBoxWidth), At(y, 50), colors.fill, colors.ink);
    SetColor(static_cast<uint16_t>(colors.ink));
    SetTextJustify(LeftText, BottomText);
    OutTextXY(At(x, kPromptX), At(y, 15), prompt.substr(0, kPromptRoom));
    SetTextJustify(CenterText, CenterText);
    DrawButton(x, y, kYesNoTemplate[0], 57, "YES");
    DrawButton(x, y, kYesNoTemplate[1], 142, "NO");
    SetTextJustify(LeftText, BottomText);
}

void PlaceZones(int16_t x, int16_t y) {
    for (size_t i = 0; i < YesNoZones.size(); ++i) {
        const HotZone& relative = kYesNoTemplate[i];
        YesNoZones[i] = {At(x, relative.xMin), At(x, relative.xMax), At(y, relative.yMin),
                         At(y, relative.yMax)};
    }
}

}  // namespace

bool ConfirmBox(int16_t x, int16_t y, const std::string& prompt) {
    ApplyTextLift();
    SaveDialogArea(x, y, At(x, kBoxWidth), At(y, 50));
    DrawBox(x, y, prompt);
    ShowCursor(MouseState.CursorX, MouseState.CursorY, kOpenHandCursor);
    PlaceZones(x, y);

    bool answer = false;
    RunModalLoop(
        [&] {
            const int16_t zone = FindZone(MouseState.CursorX, MouseState.CursorY,
                                          static_cast<int16_t>(YesNoZones.size()), YesNoZones);
            if (zone == kOffTheButtons) {
                Delay(1);
                return false;
            }
            answer = zone == kYesButtonZone;
            return true;
        },
        [&](char key) {
            answer = UpCase(key) == 'Y';
            return true;
        });
    RestoreDialogArea(x, y, At(x, kBoxWidth), At(y, 50));
    return answer;
}
