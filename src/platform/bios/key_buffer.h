// The BIOS keyboard buffer: the keys the keyboard interrupt has put in and the
// program has not read yet, and the Ctrl-Break flag that the next key read
// acts on. The input service fills it; the console's key read empties it.
#pragma once

#include <cstdint>

// An extended key is stored as two codes, 0 and then its scan code; both go in
// or neither does. A key that finds the buffer full is dropped.
void KeyBufferPutChar(uint8_t code);
void KeyBufferPutExtended(uint8_t scanCode);
bool KeyBufferEmpty();
// The oldest code; the buffer must not be empty.
uint8_t KeyBufferTake();

// Ctrl-Break: set by the keyboard, taken (and cleared) by the key read.
void KeyBufferBreak();
bool KeyBufferBreakPending();
bool KeyBufferTakeBreak();

void ResetKeyBuffer();
