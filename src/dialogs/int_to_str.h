// Decimal text of a number, as the dialogs label their options.
#pragma once

#include <cstdint>
#include <string>

// No leading zeros, no padding, a minus sign for negative values; at most 11
// characters (the smallest 32-bit value).
std::string IntToStr(int32_t value);
