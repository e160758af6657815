// The keyboard's inner side, shared by the console (which reads keys) and the
// input service (which puts the host's keys and Ctrl-Break in).
#pragma once

#include <cstdint>

// The BIOS-style key buffer, owned by the console. An extended key is stored
// as two codes, 0 and then its scan code; both go in or neither does.
void KeyBufferPutChar(uint8_t code);
void KeyBufferPutExtended(uint8_t scanCode);
bool KeyBufferEmpty();

// Whether a Ctrl-Break waits for the next key read (owned by the input service;
// TakeCtrlBreak consumes it).
bool CtrlBreakPending();
