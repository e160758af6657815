// The colours the display shows for palette numbers, by colour count.
//
// 4 colours: CGA palette 0 at low intensity (black, green, red, brown), the
// program's own mode. 16 colours: the EGA/VGA text colours. 256 colours: those
// 16, then 16 greys, then 216 colours in nine rings of 24 hues (three
// brightnesses, each at three saturations), then 8 blacks; the layout of a
// VGA card's power-on palette, its 6-bit DAC steps interpolated evenly.
// Relies on nothing.
#include "platform/graphics/palette.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<uint32_t, 4> kCgaPalette = {
    0x000000,
    0x00AA00,
    0xAA0000,
    0xAA5500,
};

constexpr std::array<uint32_t, 16> kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// 6-bit DAC levels of the 16 greys.
constexpr std::array<uint32_t, 16> kGreyLevels = {
    0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63,
};

// Per brightness: the full level, then the low level at each saturation.
struct Ring {
    uint32_t high;
    uint32_t low;
};
constexpr std::array<Ring, 9> kHueRings = {{
    {63, 0},
    {63, 31},
    {63, 45},  // bright
    {28, 0},
    {28, 14},
    {28, 20},  // medium
    {16, 0},
    {16, 8},
    {16, 11},  // dark
}};

uint32_t Rgb6(uint32_t r, uint32_t g, uint32_t b) {
    auto to8 = [](uint32_t v) { return (v * 255 + 31) / 63; };
    return to8(r) << 16 | to8(g) << 8 | to8(b);
}

// Hue h of 24 around the wheel from blue through magenta, red, yellow, green
// and cyan: one channel ramps in 4 steps while the other two hold.
uint32_t RingColour(Ring ring, int h) {
    auto level = [ring](int step) { return ring.low + (ring.high - ring.low) * step / 4; };
    int side = h / 4;
    int step = h % 4;
    uint32_t up = level(step);
    uint32_t down = level(4 - step);
    uint32_t hi = ring.high;
    uint32_t lo = ring.low;
    switch (side) {
        case 0:
            return Rgb6(up, lo, hi);  // blue -> magenta
        case 1:
            return Rgb6(hi, lo, down);  // magenta -> red
        case 2:
            return Rgb6(hi, up, lo);  // red -> yellow
        case 3:
            return Rgb6(down, hi, lo);  // yellow -> green
        case 4:
            return Rgb6(lo, hi, up);  // green -> cyan
        default:
            return Rgb6(lo, down, hi);  // cyan -> blue
    }
}

std::array<uint32_t, 256> MakeVgaPalette() {
    std::array<uint32_t, 256> palette{};
    for (size_t i = 0; i < 16; ++i) palette[i] = kEgaPalette[i];
    for (size_t i = 0; i < 16; ++i)
        palette[16 + i] = Rgb6(kGreyLevels[i], kGreyLevels[i], kGreyLevels[i]);
    for (size_t ring = 0; ring < kHueRings.size(); ++ring) {
        for (int h = 0; h < 24; ++h) palette[32 + ring * 24 + h] = RingColour(kHueRings[ring], h);
    }
    return palette;  // 248 to 255 stay black
}

}  // namespace

const uint32_t* DisplayPalette(uint16_t colors) {
    static const std::array<uint32_t, 256> vga = MakeVgaPalette();
    if (colors <= 4) return kCgaPalette.data();
    if (colors <= 16) return kEgaPalette.data();
    return vga.data();
}
