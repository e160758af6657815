// A Yes/No question in a fixed-size panel at the caller's position.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "mouse/mouse.h"

// The two buttons relative to the box's top-left corner; both layouts use the
// same places.
constexpr std::array<HotZone, 2> kYesNoTemplate = {{
    // xMin xMax yMin yMax
    {25, 90, 26, 40},    // 1 YES
    {110, 175, 26, 40},  // 2 NO
}};

// The buttons' zone numbers, as FindZone reports them with YesNoZones.
enum YesNoZone : int16_t {
    kOffTheButtons = 0,
    kYesButtonZone = 1,
    kNoButtonZone = 2,
};

// The buttons on the screen, made from the template when a box opens.
extern std::array<HotZone, 2> YesNoZones;

// True for yes: a click on YES, or the key y or Y. Any other key answers no.
// The box covers (x, y) to (x + 200, y + 50); it is neither moved nor clipped.
// The prompt is cut at the box's right edge (23 characters of the 8-pixel
// font): the box saves and puts back only its own area, so text drawn past
// it would stay on the screen after the box closed.
bool ConfirmBox(int16_t x, int16_t y, const std::string& prompt);
