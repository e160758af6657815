// INT 21h: the DOS functions 0Eh, 19h, 2Fh, 3Bh, 47h, 4Eh and 4Fh over the
// native file system, and the reset of the whole DOS side of the machine.
#pragma once

#include "platform/dos/registers.h"

void DosInterrupt(Registers& regs);

// A fresh DOS: no searches, the configured drives at their start, memory
// cleared.
void ResetDos();
