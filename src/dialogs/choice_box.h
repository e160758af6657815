// A titled list of numbered options, each with a circle to click.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "mouse/mouse.h"

constexpr int16_t kMaxOptions = 15;

// The click areas of the open box, one per option.
extern std::array<HotZone, kMaxOptions> OptionZones;

// Returns the number (1 to n) of the option clicked, or, when a key ends the
// dialog, the key's character code minus 48, unchecked: the caller checks the
// range. At most 15 options are shown; n beyond that, or beyond the options
// given, is cut, and a negative n shows none, as 0 does (only a key can end
// such a box). Texts longer than 255 characters are cut to 255.
int16_t ChoiceBox(int16_t n, const std::string& title, std::span<const std::string> options);
