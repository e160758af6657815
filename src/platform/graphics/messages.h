// The graphics library's message texts for its result codes.
#pragma once

#include <cstdint>
#include <string>

std::string GraphErrorMsg(int16_t code);
