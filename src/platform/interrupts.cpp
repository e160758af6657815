// The software-interrupt call: routes INT 21h to DOS and INT 33h to the mouse
// driver. Any other interrupt has no handler here and leaves the registers as
// they were, as an empty vector would.
#include "platform/dos.h"
#include "platform/mouse_driver.h"

void Intr(uint8_t interrupt, Registers& regs) {
    switch (interrupt) {
        case 0x21:
            DosInterrupt(regs);
            break;
        case 0x33:
            MouseDriverInterrupt(regs);
            break;
        default:
            break;
    }
}

void MsDos(Registers& regs) {
    Intr(0x21, regs);
}
