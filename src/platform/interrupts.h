// The program's way to DOS and the mouse driver: the software-interrupt
// call with its register record, and the far memory the calls point into.
#pragma once

#include <cstdint>

#include "platform/dos/memory.h"
#include "platform/dos/registers.h"

// Routes INT 21h to DOS and INT 33h to the mouse driver.
void Intr(uint8_t interrupt, Registers& regs);
void MsDos(Registers& regs);
