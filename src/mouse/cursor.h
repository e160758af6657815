// The software cursor: a 12 x 16 image in one of three shapes, drawn pixel by
// pixel over the screen, with the screen under it saved first and put back
// before it moves away. It keeps no position of its own: callers pass
// (CursorX, CursorY) of MouseState, and follow three rules: show only while it
// is not on the screen, hide or move only while it is, and take it away before
// drawing anything where it may lie.
#pragma once

#include <cstdint>

constexpr int16_t kCursorWidth = 12;
constexpr int16_t kCursorHeight = 16;

// The cursor's image, by number.
using CursorShape = int16_t;
// Over the menu panel, and after a dialog closes.
constexpr CursorShape kOpenHandCursor = 1;
// Over a menu entry, and inside dialogs.
constexpr CursorShape kPointingHandCursor = 2;
// Outside the menu panel.
constexpr CursorShape kArrowCursor = 3;

// Allocates the one save buffer, ImageSize(0, 0, 11, 15) bytes from the heap.
// It lives for the whole run.
void AllocateCursorSaveBuffer();

void ShowCursor(int16_t x, int16_t y, CursorShape shape);
void HideCursor(int16_t x, int16_t y);
void MoveCursor(int16_t newX, int16_t newY, int16_t oldX, int16_t oldY, CursorShape shape);
