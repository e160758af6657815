// What every dialog shares: the saved screen under the open dialog, the
// layout and colour tier chosen from the screen mode, the label lift for
// non-default fonts, and the modal polling loop.
//
// At most one dialog is open at a time: there is one save-under block, and no
// dialog opens another.
#pragma once

#include <cstdint>
#include <string>

#include "mouse/mouse.h"
#include "platform/runtime/console.h"

// Hides the cursor and saves the rectangle into a new save-under block. A
// rectangle too large to keep whole is run-time error 201.
void SaveDialogArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Puts the saved rectangle back, shows the cursor as shape 1 and frees the
// block. The rectangle has the size of the one saved.
void RestoreDialogArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Pixels by which button labels are drawn higher: 0 with the default font,
// 2 with any other. ApplyTextLift sets it from the current text settings.
int16_t TextLift();
void ApplyTextLift();

// Screens wider than 320 pixels get the wide layout.
bool WideLayout();

enum class ColorTier : uint8_t {
    Four,     // GetMaxColor 4 or less
    Sixteen,  // 5 to 16
    Many,     // 17 or more
};
ColorTier CurrentColorTier();

// One poll inside a dialog: reads the mouse and, when it has moved, moves the
// cursor there as shape 2.
void FollowMouse();

// A changed button mask other than 0: pressing a button, adding a second,
// or releasing one of two.
bool NewPressPresent();

// The modal loop of the dialogs with zones. Each pass follows the mouse, hands
// a new press to onPress, records the button mask, then hands a pending key to
// onKey. The loop ends when a handler returns true; a press that ends it
// leaves PrevButtons as it was, so the caller still sees the click as new.
template <typename OnPress, typename OnKey>
void RunModalLoop(OnPress onPress, OnKey onKey) {
    for (;;) {
        FollowMouse();
        if (NewPressPresent() && onPress()) return;
        MouseState.PrevButtons = MouseState.Buttons;
        if (KeyPressed() && onKey(ReadKey())) return;
    }
}
