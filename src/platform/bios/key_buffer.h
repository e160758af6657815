// The BIOS keyboard buffer: the keys the keyboard interrupt has put in and the
// program has not read yet, and the Ctrl-Break flag that the next key read
// acts on. The input service fills it; the console's key read empties it.
#pragma once

#include <cstddef>
#include <cstdint>

// As the BIOS kept them: a character, or for a key without one the
// character 0 and the key's scan code.
struct BufferedKey {
    uint8_t character = 0;
    uint8_t scanCode = 0;
};

// The BIOS's buffer held 15 keys.
constexpr size_t kKeyBufferKeys = 15;

// Puts a key in; a key that finds the buffer full is dropped (false).
bool KeyBufferPut(BufferedKey key);
bool KeyBufferEmpty();
// The oldest key; the buffer must not be empty.
BufferedKey KeyBufferTake();

// Ctrl-Break: empties the buffer and puts a key of zeros in it, so a program
// waiting for a key reads one at once, and sets the flag that the key read
// acts on.
void KeyBufferBreak();
bool KeyBufferTakeBreak();

void ResetKeyBuffer();
