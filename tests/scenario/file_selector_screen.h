// Reading the file selector off the screen: where its controls are in the
// narrow layout, and the text in a row of 8-pixel cells, recognised against
// the font's glyphs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/font.h"
#include "support/scenario.h"

// The narrow layout's origin and a point inside each control.
constexpr int kSelX = 50;
constexpr int kSelY = 0;
constexpr int kOkX = kSelX + 208, kOkY = kSelY + 108;
constexpr int kCloseX = kSelX + 208, kCloseY = kSelY + 128;
constexpr int kCancelX = kSelX + 208, kCancelY = kSelY + 148;
constexpr int kArrowX = kSelX + 152;
constexpr int kUpY = kSelY + 45, kDownY = kSelY + 155;
// Row r (0 = first) of the list area, in the middle of its band.
constexpr int kRowX = kSelX + 60;
constexpr int RowY(int r) {
    return kSelY + 55 + 10 * r;
}
constexpr Rect kSelectorWindow{kSelX, kSelY, kSelX + 256, kSelY + 190};
// Where the cursor is parked for pictures: outside the window and the menu.
constexpr int kParkX = 10, kParkY = 180;

// The text in `cells` cells whose bottom row is bottomY - 1 (left and bottom
// justified at (x, bottomY)), drawn in `ink`: each cell's ink pixels matched
// against the glyphs, blank cells as spaces, unknown ones as '?'. Trailing
// blanks are dropped.
inline std::string ReadCells(const Snapshot& shot, int x, int bottomY, int cells, uint8_t ink) {
    std::string text;
    for (int cell = 0; cell < cells; ++cell) {
        uint8_t rows[8] = {};
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                const int px = x + 8 * cell + column;
                const int py = bottomY - 8 + row;
                if (shot.At(px, py) == ink) rows[row] |= static_cast<uint8_t>(0x80 >> column);
            }
        }
        char found = '?';
        for (int code = 32; code < 256 + 32; ++code) {
            const int c = code % 256;
            bool same = true;
            for (int row = 0; row < 8; ++row) same = same && Font8x8[c][row] == rows[row];
            if (same) {
                found = static_cast<char>(c);
                break;
            }
        }
        text += found;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The selector's texts in the program's four-colour mode (text colour 0).
inline std::string PathLine(const Snapshot& shot) {
    return ReadCells(shot, kSelX + 16, kSelY + 35, 28, 0);
}
inline std::string ListRow(const Snapshot& shot, int r) {
    return ReadCells(shot, kSelX + 32, kSelY + 60 + 10 * r, 12, 0);
}
inline std::string NameField(const Snapshot& shot) {
    return ReadCells(shot, kSelX + 64, kSelY + 180, 16, 0);
}
