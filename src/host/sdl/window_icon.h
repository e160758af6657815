// The window icon's pixels, made at build time from data/brindlewick.png by
// tools/make_icon.cpp: kWindowIconSize x kWindowIconSize opaque or clear
// 0xAARRGGBB words, row by row. Internal to the sdl host.
#pragma once

#include <cstdint>

extern const int kWindowIconSize;
extern const uint32_t kWindowIconPixels[];
