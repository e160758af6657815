// The colours the display shows for palette numbers, by colour count.
#pragma once

#include <cstdint>

// The colours of palette numbers 0 to colors - 1 as 0xRRGGBB, for a mode of
// 4, 16 or 256 colours: what the graphics layer hands to the host.
const uint32_t* DisplayPalette(uint16_t colors);
