// The choice dialog: a panel centred on the screen and sized from the number
// of options and the longest text.
#include "dialogs/choice_box.h"

#include <algorithm>

#include "dialogs/dialog_frame.h"
#include "dialogs/int_to_str.h"
#include "dialogs/panel.h"
#include "mouse/cursor.h"
#include "platform/graphics/graphics.h"
#include "platform/runtime/console.h"

std::array<HotZone, kMaxOptions> OptionZones{};

namespace {

// The panel is sized for texts of at most this many characters, and a longer
// one is drawn cut to it, so that nothing is drawn outside the saved area.
constexpr size_t kMaxTextLength = 255;

struct ChoiceLayout {
    int16_t x1, y1, x2, y2;
};

int32_t PanelWidthInChars(const std::string& title, std::span<const std::string> options) {
    auto width = static_cast<int32_t>(std::min(title.size(), kMaxTextLength));
    for (const std::string& option : options) {
        width = std::max(width, static_cast<int32_t>(std::min(option.size(), kMaxTextLength)) + 4);
    }
    return width;
}

ChoiceLayout LayoutFor(int32_t n, int32_t w) {
    const bool wide = WideLayout();
    const int32_t top = (wide ? 160 : 85) - 10 * n;
    const int32_t bottom = (wide ? 190 : 115) + 10 * n;
    const int32_t left = (wide ? 304 : 144) - 4 * w;
    const int32_t right = (wide ? 336 : 176) + 4 * w;
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}

int16_t At(int16_t origin, int32_t offset) {
    return static_cast<int16_t>(origin + offset);
}

void DrawOptions(const ChoiceLayout& box, std::span<const std::string> options) {
    for (size_t index = 0; index < options.size(); ++index) {
        const auto i = static_cast<int32_t>(index + 1);
        Circle(At(box.x1, 17), At(box.y1, 16 + 20 * i), 7);
        const std::string label = (IntToStr(i) + ". " + options[index]).substr(0, kMaxTextLength);
        OutTextXY(At(box.x1, 32), At(box.y1, 21 + 20 * i), label);
        OptionZones[index] = {At(box.x1, 5), At(box.x1, 20), At(box.y1, 9 + 20 * i),
                              At(box.y1, 23 + 20 * i)};
    }
}

void DrawBox(const ChoiceLayout& box, const std::string& title,
             std::span<const std::string> options) {
    const bool manyColors = CurrentColorTier() != ColorTier::Four;
    DrawPanel(box.x1, box.y1, box.x2, box.y2, manyColors ? 7 : 1, manyColors ? 6 : 0);
    SetColor(manyColors ? 5 : 0);
    OutTextXY(At(box.x1, 16), At(box.y1, 20), title.substr(0, kMaxTextLength));
    if (manyColors) SetColor(1);
    DrawOptions(box, options);
}

}  // namespace

int16_t ChoiceBox(int16_t n, const std::string& title, std::span<const std::string> options) {
    const auto shown = static_cast<size_t>(std::clamp<int32_t>(
        n, 0, std::min<int32_t>(kMaxOptions, static_cast<int32_t>(options.size()))));
    const std::span<const std::string> listed = options.first(shown);
    const ChoiceLayout box =
        LayoutFor(static_cast<int32_t>(shown), PanelWidthInChars(title, listed));

    SaveDialogArea(box.x1, box.y1, box.x2, box.y2);
    SetTextJustify(LeftText, BottomText);
    DrawBox(box, title, listed);
    ShowCursor(MouseState.CursorX, MouseState.CursorY, kOpenHandCursor);

    int16_t result = 0;
    RunModalLoop(
        [&] {
            const auto count = static_cast<int16_t>(shown);
            result = FindZone(MouseState.CursorX, MouseState.CursorY, count, OptionZones);
            return result > 0;
        },
        [&](char key) {
            result = static_cast<int16_t>(static_cast<uint8_t>(key) - '0');
            return true;
        });
    RestoreDialogArea(box.x1, box.y1, box.x2, box.y2);
    return result;
}
