// The emulated mouse driver behind INT 33h, with the five functions the
// program uses: 0 reset and status, 3 buttons and position, 4 set position,
// 7 and 8 horizontal and vertical range.
//
// The host reports absolute pointer positions in framebuffer pixels and the
// button mask as it changes; the driver keeps the last of either, and clamps
// the position to its ranges whenever it reports it. A position set by
// function 4 stands until the host pointer next moves, as a real driver's does
// until the next mickeys arrive.
//
// Relies on: the graphics layer (the screen size for the reset ranges) and the
// input service (function 3 polls the host first).
#include "platform/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {

// The ranges of a driver reset while the screen is in text mode: the virtual
// screen of the 80 x 25 text mode, eight units a character cell.
constexpr int16_t kTextModeMaxX = 639;
constexpr int16_t kTextModeMaxY = 199;

constexpr uint16_t kDriverPresent = 0xFFFF;
constexpr uint16_t kButtonCount = 3;

struct Range {
    int16_t min = 0;
    int16_t max = 0;
};

struct MouseDriverState {
    bool present = true;  // setting: kept across runs
    uint16_t buttons = 0;
    int16_t x = (kTextModeMaxX + 1) / 2;
    int16_t y = (kTextModeMaxY + 1) / 2;
    Range horizontal{0, kTextModeMaxX};
    Range vertical{0, kTextModeMaxY};
};

MouseDriverState state;

Range OrderedRange(uint16_t first, uint16_t second) {
    auto low = static_cast<int16_t>(first);
    auto high = static_cast<int16_t>(second);
    if (low > high) std::swap(low, high);
    return Range{low, high};
}

int16_t Clamp(int value, Range range) {
    return static_cast<int16_t>(std::clamp<int>(value, range.min, range.max));
}

void ResetDriver(Registers& regs) {
    const bool graphics = GraphicsActive();
    const int16_t maxX = graphics ? GetMaxX() : kTextModeMaxX;
    const int16_t maxY = graphics ? GetMaxY() : kTextModeMaxY;
    state.horizontal = Range{0, maxX};
    state.vertical = Range{0, maxY};
    state.x = static_cast<int16_t>((maxX + 1) / 2);
    state.y = static_cast<int16_t>((maxY + 1) / 2);
    regs.ax = kDriverPresent;
    regs.bx = kButtonCount;
}

void ReportPosition(Registers& regs) {
    PollHost();
    regs.bx = state.buttons;
    regs.cx = static_cast<uint16_t>(Clamp(state.x, state.horizontal));
    regs.dx = static_cast<uint16_t>(Clamp(state.y, state.vertical));
}

void SetPosition(const Registers& regs) {
    state.x = Clamp(static_cast<int16_t>(regs.cx), state.horizontal);
    state.y = Clamp(static_cast<int16_t>(regs.dx), state.vertical);
}

}  // namespace

void MouseDriverInterrupt(Registers& regs) {
    if (!state.present) {
        // No driver answers, so the registers come back as they went in. A
        // position read is still where a polling loop yields: without this a
        // program polling a missing mouse would never see the window close.
        if (regs.ax == 0x03) PollHost();
        return;
    }
    switch (regs.ax) {
        case 0x00:
            ResetDriver(regs);
            break;
        case 0x03:
            ReportPosition(regs);
            break;
        case 0x04:
            SetPosition(regs);
            break;
        case 0x07:
            state.horizontal = OrderedRange(regs.cx, regs.dx);
            break;
        case 0x08:
            state.vertical = OrderedRange(regs.cx, regs.dx);
            break;
        default:
            break;
    }
}

void SetMouseDriverPresent(bool present) {
    state.present = present;
}

// Back to a driver that was just loaded: the presence setting stays.
void ResetMouseDriver() {
    const bool present = state.present;
    state = MouseDriverState{};
    state.present = present;
}

void MouseDriverPointerAt(int x, int y) {
    state.x = static_cast<int16_t>(std::clamp(x, -32768, 32767));
    state.y = static_cast<int16_t>(std::clamp(y, -32768, 32767));
}

void MouseDriverButtons(uint16_t mask) {
    state.buttons = mask;
}
