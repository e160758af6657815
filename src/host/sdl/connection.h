// The window system's connection, for a wait that watches it beside other
// descriptors. Internal to the sdl host.
#pragma once

#include <cstdint>

// The descriptor that the window's events arrive on (the X server's or the
// Wayland compositor's connection), or -1 where SDL does not give one (no
// window, another window system).
int WindowConnectionFd(uint32_t windowId);
// Whether the window is a native Wayland one: there the client's own timers
// make a held key repeat, so a wait must not outlast the next repeat.
bool WindowOnWayland(uint32_t windowId);
