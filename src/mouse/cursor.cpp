// The software cursor's images and its save-draw-restore cycle.
//
// The images hold colour numbers as a 16-colour palette would show them; on
// the four-colour screen only their low two bits count, so 8 paints black
// (it is not see-through) and 7 and 15 both paint brown. Only 0 lets the
// screen show through.
#include "mouse/cursor.h"

#include <array>
#include <string_view>

#include "platform/graphics/graphics.h"
#include "platform/runtime/runtime.h"

namespace {

using CursorPicture = std::array<std::string_view, kCursorHeight>;

// Legend: '.' not drawn, 'x' colour 1, '+' colour 7, 'o' colour 8, '*' colour 15.
constexpr std::array<CursorPicture, 3> kCursorImages = {{
    {
        // shape 1: open hand, fingers spread upwards
        "...ooooo....",
        "..o*o*o*o...",
        "..o+o+o+oo..",
        "..o*o*o*o*o.",
        "..o+o+o+o+o.",
        ".oo*o*o*o*o.",
        "o*o+o+o+o+o.",
        "o+o**+***+o.",
        "o+oo++++++o.",
        "o++**+++*+o.",
        "o+++*****+o.",
        ".o+++*o*++o.",
        "..o+++o++o..",
        "...oooo+oo..",
        "..o+******..",
        "...ooooooo..",
    },
    {
        // shape 2: hand pointing up and to the left
        "oo..........",
        "o*o.........",
        "o**o........",
        ".o**o.......",
        "..o**o......",
        "..oo**o.....",
        ".o**o**o....",
        "o*+*x***o...",
        "ooo+x****o..",
        "o**x**++*o..",
        ".o***+++++o.",
        "..o+++++++xo",
        "...oo++++xxo",
        ".....ooooxxo",
        "......oo++o.",
        ".......ooo..",
    },
    {
        // shape 3: arrow pointing up and to the left
        "o...........",
        "oo..........",
        "o*o.........",
        "o**o........",
        "o***o.......",
        "o****o......",
        "o*****o.....",
        "o******o....",
        "o****.......",
        "o*.**.......",
        "o...**......",
        "....**......",
        ".....**.....",
        ".....**.....",
        "......**....",
        "......**....",
    },
}};

uint16_t ColorOf(char legend) {
    switch (legend) {
        case 'x':
            return 1;
        case '+':
            return 7;
        case 'o':
            return 8;
        case '*':
            return 15;
        default:
            return 0;
    }
}

void* CursorSaveBuffer = nullptr;

void DrawImage(int16_t x, int16_t y, CursorShape shape) {
    const size_t index = (shape >= 1 && shape <= 3) ? static_cast<size_t>(shape - 1) : 0;
    const CursorPicture& picture = kCursorImages[index];
    for (int16_t row = 0; row < kCursorHeight; ++row) {
        for (int16_t column = 0; column < kCursorWidth; ++column) {
            const uint16_t color =
                ColorOf(picture[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            if (color != 0) {
                PutPixel(static_cast<int16_t>(x + column), static_cast<int16_t>(y + row), color);
            }
        }
    }
}

void SaveBackground(int16_t x, int16_t y) {
    GetImage(x, y, static_cast<int16_t>(x + kCursorWidth - 1),
             static_cast<int16_t>(y + kCursorHeight - 1), CursorSaveBuffer);
}

}  // namespace

void AllocateCursorSaveBuffer() {
    CursorSaveBuffer = GetMem(ImageSize(0, 0, kCursorWidth - 1, kCursorHeight - 1));
}

void ShowCursor(int16_t x, int16_t y, CursorShape shape) {
    SaveBackground(x, y);
    DrawImage(x, y, shape);
}

void HideCursor(int16_t x, int16_t y) {
    PutImage(x, y, CursorSaveBuffer, NormalPut);
}

// The old background goes back before the new one is saved, so the saved area
// never holds cursor pixels, even when the two rectangles overlap.
void MoveCursor(int16_t newX, int16_t newY, int16_t oldX, int16_t oldY, CursorShape shape) {
    HideCursor(oldX, oldY);
    ShowCursor(newX, newY, shape);
}
