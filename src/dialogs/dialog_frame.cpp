// The dialog frame: save-under, layout and colour tiers, label lift and the
// shared mouse poll.
#include "dialogs/dialog_frame.h"

#include <algorithm>
#include <array>

#include "mouse/cursor.h"
#include "platform/graphics/graphics.h"
#include "platform/runtime/runtime.h"

namespace {

// The save-under block holds the dialog's rectangle cut to the screen: an
// image that reaches past an edge could not be put back (PutImage draws
// nothing past the left, top or right edge). On large screens with many
// colours a big dialog needs more than one 64 KiB heap block, so the
// rectangle is kept as horizontal bands, one block each; on the program's
// own screen every dialog fits in one.
struct SavedBand {
    void* block = nullptr;
    uint16_t size = 0;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
constexpr size_t kMaxBands = 64;

struct FrameState {
    std::array<SavedBand, kMaxBands> saveUnder{};
    size_t bandCount = 0;
    int16_t textLift = 0;
};
FrameState state;

int16_t Clamp(int32_t value, int32_t low, int32_t high) {
    return static_cast<int16_t>(std::clamp(value, low, high));
}

// The most rows of the given width whose image fits one heap block.
int16_t RowsPerBand(int16_t x1, int16_t x2, int16_t rows) {
    while (rows > 1 && ImageSize(x1, 0, x2, static_cast<int16_t>(rows - 1)) == 0) rows /= 2;
    return rows;
}

void SaveBands(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int32_t rows = y2 - y1 + 1;
    const int16_t bandRows = RowsPerBand(x1, x2, static_cast<int16_t>(rows));
    // A rectangle needing more bands than the frame keeps could only be put
    // back in part: range check error 201, before any band is taken.
    if ((rows + bandRows - 1) / bandRows > static_cast<int32_t>(kMaxBands)) {
        RunError(kRangeCheckError);
    }
    for (int32_t top = y1; top <= y2; top += bandRows) {
        SavedBand& band = state.saveUnder[state.bandCount];
        band = {nullptr, 0,
                x1,      static_cast<int16_t>(top),
                x2,      static_cast<int16_t>(std::min<int32_t>(top + bandRows - 1, y2))};
        band.size = ImageSize(band.x1, band.y1, band.x2, band.y2);
        band.block = GetMem(band.size);
        ++state.bandCount;
        GetImage(band.x1, band.y1, band.x2, band.y2, band.block);
    }
}

}  // namespace

void SaveDialogArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    HideCursor(MouseState.CursorX, MouseState.CursorY);
    state.bandCount = 0;
    const int16_t left = Clamp(std::min(x1, x2), 0, GetMaxX());
    const int16_t right = Clamp(std::max(x1, x2), 0, GetMaxX());
    const int16_t top = Clamp(std::min(y1, y2), 0, GetMaxY());
    const int16_t bottom = Clamp(std::max(y1, y2), 0, GetMaxY());
    const bool onScreen = std::max(x1, x2) >= 0 && std::min<int32_t>(x1, x2) <= GetMaxX() &&
                          std::max(y1, y2) >= 0 && std::min<int32_t>(y1, y2) <= GetMaxY();
    if (onScreen) SaveBands(left, top, right, bottom);
}

// The rectangle is the one saved; the bands remember where it was cut.
void RestoreDialogArea(int16_t /*x1*/, int16_t /*y1*/, int16_t /*x2*/, int16_t /*y2*/) {
    HideCursor(MouseState.CursorX, MouseState.CursorY);
    for (size_t i = 0; i < state.bandCount; ++i) {
        const SavedBand& band = state.saveUnder[i];
        PutImage(band.x1, band.y1, band.block, NormalPut);
    }
    ShowCursor(MouseState.CursorX, MouseState.CursorY, kOpenHandCursor);
    for (size_t i = 0; i < state.bandCount; ++i)
        FreeMem(state.saveUnder[i].block, state.saveUnder[i].size);
    state.bandCount = 0;
}

int16_t TextLift() {
    return state.textLift;
}

void ApplyTextLift() {
    TextSettingsType settings{};
    GetTextSettings(settings);
    state.textLift = settings.font != DefaultFont ? 2 : 0;
}

bool WideLayout() {
    return GetMaxX() > 320;
}

ColorTier CurrentColorTier() {
    const uint16_t maxColor = GetMaxColor();
    if (maxColor <= 4) return ColorTier::Four;
    if (maxColor <= 16) return ColorTier::Sixteen;
    return ColorTier::Many;
}

void FollowMouse() {
    ReadMouse(MouseState.Buttons, MouseState.MouseX, MouseState.MouseY);
    if (MouseState.MouseX != MouseState.CursorX || MouseState.MouseY != MouseState.CursorY) {
        MoveCursor(MouseState.MouseX, MouseState.MouseY, MouseState.CursorX, MouseState.CursorY,
                   kPointingHandCursor);
    }
    MouseState.CursorX = MouseState.MouseX;
    MouseState.CursorY = MouseState.MouseY;
}

bool NewPressPresent() {
    return MouseState.Buttons != MouseState.PrevButtons && MouseState.Buttons > 0;
}
