// The 8x8 screen font: 256 glyphs in code page 437 order, eight rows each, the
// leftmost pixel in the high bit. The table is generated at build time from
// Debian's console-data fonts (tools/make_font.cpp, cmake/Font.cmake).
#pragma once

#include <cstdint>

extern const uint8_t Font8x8[256][8];
