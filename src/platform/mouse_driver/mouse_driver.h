// The emulated mouse driver behind INT 33h: functions 0 (reset and status),
// 3 (buttons and position), 4 (set position), 7 and 8 (horizontal and vertical
// range). The host reports absolute pointer positions in framebuffer pixels;
// the driver clamps every position it reports to the ranges.
#pragma once

#include <cstdint>

struct Registers;

// INT 33h. Without a driver the registers come back unchanged.
void MouseDriverInterrupt(Registers& regs);

// ---- The emulated machine's side
void SetMouseDriverPresent(bool present);
void ResetMouseDriver();
// Called by the input service as host events arrive.
void MouseDriverPointerAt(int x, int y);
// A change of the buttons while the program polls: queued, so that function 3
// returns it even when a later change arrives before the next read.
void MouseDriverButtons(uint16_t mask);
// A change of the buttons during a wait in which the program does not read the
// mouse (a Delay, a key read): not queued, only the state it leaves counts.
void MouseDriverButtonsDuringWait(uint16_t mask);
// Whether a button change waits for a function-3 read.
bool MouseDriverChangeWaiting();
