// The framed panel behind the menu and every dialog: a solid bar with an
// outline inset 3 pixels left and right and 2 pixels top and bottom.
#pragma once

#include <cstdint>

// Leaves the outline colour as the drawing colour and the fill solid in the
// fill colour; the message box draws its text in that colour.
void DrawPanel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill, int16_t outline);
