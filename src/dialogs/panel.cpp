// Panel drawing, shared by the start-up screen and the dialogs.
#include "dialogs/panel.h"

#include "platform/graphics/graphics.h"

void DrawPanel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill, int16_t outline) {
    SetFillStyle(SolidFill, static_cast<uint16_t>(fill));
    Bar(x1, y1, x2, y2);
    SetColor(static_cast<uint16_t>(outline));
    Rectangle(static_cast<int16_t>(x1 + 3), static_cast<int16_t>(y1 + 2),
              static_cast<int16_t>(x2 - 3), static_cast<int16_t>(y2 - 2));
}
