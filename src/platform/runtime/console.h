// Console services: text output, the keyboard's key buffer, the millisecond
// wait and the PC speaker.
#pragma once

#include <cstdint>
#include <string>

// ---- Console text (goes to the host's console: stdout, or the test log)
void SetDirectVideo(bool direct);
void WriteText(const std::string& text);
// The decimal value right-aligned in a field of at least width characters.
void WriteInt(int32_t value, int width);
void WriteLine();

// ---- Keyboard: a BIOS-style key buffer. A key is one character code, or for
// an extended key (arrows, function keys, ...) the code 0 and then its scan
// code, which the next read delivers.
bool KeyPressed();
char ReadKey();

// ---- Timing and sound
void Delay(uint16_t milliseconds);
void Sound(uint16_t hz);
void NoSound();

// ---- The emulated machine's side
void ResetConsole();
