// The sdl host's window, as the event side of the host sees it. Internal to
// the sdl host.
#pragma once

#include <cstdint>

bool DisplayIsOpen();
uint32_t DisplayWindowId();

// Window coordinates (as SDL reports the pointer) to framebuffer pixels.
void DisplayPointerToFrame(int windowX, int windowY, int& frameX, int& frameY);
// Hides the host's own pointer while it is over the picture.
void DisplayTrackPointer(int windowX, int windowY);

void DisplayToggleFullScreen();
// Draws the last frame again (after an expose or a resize).
void DisplayRedraw();

// A frame held back: milliseconds until it is due (0: due now), or -1 when
// nothing is held back. DisplayPresentIfDue shows it once it is due.
int DisplayMsUntilDue();
void DisplayPresentIfDue();
