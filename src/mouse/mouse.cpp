// Mouse driver access through INT 33h and the hot-zone hit test.
//
// Each wrapper loads only the registers its driver function takes; without a
// driver the interrupt returns the record unchanged, so ReadMouse then reports
// no buttons at (0, 0).
#include "mouse/mouse.h"

#include <algorithm>

#include "platform/interrupts.h"

MouseVariables MouseState{};

namespace {

constexpr uint8_t kMouseInterrupt = 0x33;

Registers CallDriver(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    Registers regs{};
    regs.ax = function;
    regs.cx = cx;
    regs.dx = dx;
    Intr(kMouseInterrupt, regs);
    return regs;
}

}  // namespace

int16_t ResetMouse() {
    return static_cast<int16_t>(CallDriver(0).ax);
}

void SetMousePos(int16_t x, int16_t y) {
    CallDriver(4, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

void ReadMouse(int16_t& buttons, int16_t& x, int16_t& y) {
    const Registers regs = CallDriver(3);
    buttons = static_cast<int16_t>(regs.bx);
    x = static_cast<int16_t>(regs.cx);
    y = static_cast<int16_t>(regs.dx);
}

void SetMouseRange(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax) {
    CallDriver(7, static_cast<uint16_t>(xMin), static_cast<uint16_t>(xMax));
    CallDriver(8, static_cast<uint16_t>(yMin), static_cast<uint16_t>(yMax));
}

int16_t FindZone(int16_t x, int16_t y, int16_t count, std::span<const HotZone> zones) {
    const auto usable = static_cast<int16_t>(std::min<size_t>(zones.size(), 0x7FFF));
    const int16_t last = std::min(count, usable);
    for (int16_t i = 1; i <= last; ++i) {
        const HotZone& zone = zones[static_cast<size_t>(i - 1)];
        if (zone.xMin <= x && x <= zone.xMax && zone.yMin <= y && y <= zone.yMax) return i;
    }
    return 0;
}
