// The register record of a software-interrupt call, as the program fills it
// for DOS (INT 21h) and the mouse driver (INT 33h).
#pragma once

#include <cstdint>

struct Registers {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
    uint16_t bp = 0;
    uint16_t si = 0;
    uint16_t di = 0;
    uint16_t ds = 0;
    uint16_t es = 0;
    uint16_t flags = 0;
};

inline uint8_t HighByte(uint16_t word) {
    return static_cast<uint8_t>(word >> 8);
}
inline uint8_t LowByte(uint16_t word) {
    return static_cast<uint8_t>(word & 0xFF);
}
