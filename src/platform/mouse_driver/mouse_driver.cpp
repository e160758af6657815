// The emulated mouse driver behind INT 33h, with the five functions the
// program uses: 0 reset and status, 3 buttons and position, 4 set position,
// 7 and 8 horizontal and vertical range.
//
// The host reports absolute pointer positions in framebuffer pixels and the
// button mask as it changes; the driver clamps the position to its ranges
// whenever it reports it. A position set by function 4 stands until the host
// pointer next moves, as a real driver's does until the next mickeys arrive.
//
// A real driver answers function 3 with the buttons as they are, and a program
// that polls fast enough sees every press. The host instead hands over its
// events in batches: a touchpad tap's press and release come together, and
// between two reads of the mouse the program may poll the keyboard, which
// takes the batch too. So the driver queues each change of the buttons with
// the pointer's place at that moment, and function 3 returns the oldest one
// not yet returned: every change reaches a read, in order, where it happened.
// Once the queue is empty it reports the buttons and pointer as they are.
//
// Relies on: the graphics layer (the screen size for the reset ranges). The
// host's events reach it through the input service; the interrupt call polls
// the host before a position read.
#include "platform/mouse_driver/mouse_driver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/dos/registers.h"
#include "platform/graphics/graphics.h"

namespace {

// The ranges of a driver reset while the screen is in text mode: the virtual
// screen of the 80 x 25 text mode, eight units a character cell.
constexpr int16_t kTextModeMaxX = 639;
constexpr int16_t kTextModeMaxY = 199;

constexpr uint16_t kDriverPresent = 0xFFFF;
constexpr uint16_t kButtonCount = 3;

// Enough for several clicks between two reads. Should a program stop reading
// the mouse while it polls the keyboard, a change beyond it replaces the
// newest one, so the driver still ends at the buttons as they are.
constexpr size_t kQueuedChangesMax = 16;

// A change of the buttons not yet returned by function 3, with the host
// pointer's place when it came.
struct ButtonChange {
    uint16_t buttons = 0;
    int16_t x = 0;
    int16_t y = 0;
};

struct Range {
    int16_t min = 0;
    int16_t max = 0;
};

struct MouseDriverState {
    bool present = true;   // setting: kept across runs
    uint16_t buttons = 0;  // as function 3 last returned them
    std::array<ButtonChange, kQueuedChangesMax> queue{};
    size_t queued = 0;
    bool newestFromWait = false;  // the newest queued change came during a wait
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

uint16_t NewestButtons() {
    return state.queued > 0 ? state.queue[state.queued - 1].buttons : state.buttons;
}

void Enqueue(uint16_t mask) {
    if (state.queued == kQueuedChangesMax) --state.queued;
    state.queue[state.queued++] = ButtonChange{mask, state.x, state.y};
}

ButtonChange TakeOldest() {
    const ButtonChange oldest = state.queue[0];
    std::copy(state.queue.begin() + 1, state.queue.begin() + static_cast<ptrdiff_t>(state.queued),
              state.queue.begin());
    --state.queued;
    if (state.queued == 0) state.newestFromWait = false;
    return oldest;
}

void ReportPosition(Registers& regs) {
    int16_t x = state.x;
    int16_t y = state.y;
    if (state.queued > 0) {
        const ButtonChange change = TakeOldest();
        state.buttons = change.buttons;
        x = change.x;
        y = change.y;
    }
    regs.bx = state.buttons;
    regs.cx = static_cast<uint16_t>(Clamp(x, state.horizontal));
    regs.dx = static_cast<uint16_t>(Clamp(y, state.vertical));
}

// Queued changes move with the pointer: a position set now is where the
// program sees them too.
void SetPosition(const Registers& regs) {
    state.x = Clamp(static_cast<int16_t>(regs.cx), state.horizontal);
    state.y = Clamp(static_cast<int16_t>(regs.dx), state.vertical);
    for (size_t i = 0; i < state.queued; ++i) {
        state.queue[i].x = state.x;
        state.queue[i].y = state.y;
    }
}

}  // namespace

void MouseDriverInterrupt(Registers& regs) {
    // No driver answers, so the registers come back as they went in.
    if (!state.present) return;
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
    state.newestFromWait = false;
    if (mask != NewestButtons()) Enqueue(mask);
}

// The program reads nothing during a Delay or a key read, so on the real
// machine a click made and ended inside one was never seen, while a button
// still held when it ends was. Changes in a wait therefore collapse into the
// one state the wait leaves: it replaces the previous such state, and none is
// queued when the buttons end as they were. Changes queued before the wait
// began stay queued.
void MouseDriverButtonsDuringWait(uint16_t mask) {
    if (state.newestFromWait) --state.queued;
    state.newestFromWait = false;
    if (mask == NewestButtons()) return;
    Enqueue(mask);
    state.newestFromWait = true;
}

// A missing driver is never read, so what it queued must not hold polls.
bool MouseDriverChangeWaiting() {
    return state.present && state.queued > 0;
}
