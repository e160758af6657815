// The software-interrupt call: routes INT 21h to DOS and INT 33h to the mouse
// driver. Any other interrupt has no handler here and leaves the registers as
// they were, as an empty vector would.
//
// A position read (INT 33h function 3) is where the program's polling loops
// turn: the host's events are taken first, so the read sees them and an idle
// loop sleeps there. That holds with no driver present too: a program polling
// a missing mouse still sees the window close.
#include "platform/interrupts.h"

#include "platform/dos/dos.h"
#include "platform/input.h"
#include "platform/mouse_driver/mouse_driver.h"

namespace {

constexpr uint16_t kMouseReadPosition = 0x03;

}  // namespace

void Intr(uint8_t interrupt, Registers& regs) {
    switch (interrupt) {
        case 0x21:
            DosInterrupt(regs);
            break;
        case 0x33:
            if (regs.ax == kMouseReadPosition) PollHost();
            MouseDriverInterrupt(regs);
            break;
        default:
            break;
    }
}

void MsDos(Registers& regs) {
    Intr(0x21, regs);
}
