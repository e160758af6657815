// The window system's connection, for a wait that watches it beside other
// descriptors. Internal to the sdl host.
#pragma once

#include <cstdint>

// The descriptor that the window's events arrive on (the X server's
// connection), or -1 where SDL does not give one (Wayland, no window).
int WindowConnectionFd(uint32_t windowId);
