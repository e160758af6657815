// The X connection under SDL's window (see connection.h). Kept apart because
// SDL's window-system header brings Xlib's macros (None, Status, Bool), which
// must not meet the rest of the host's code.
#include "host/sdl/connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

int WindowConnectionFd(uint32_t windowId) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    return ConnectionNumber(info.info.x11.display);
#else
    (void)windowId;
    return -1;
#endif
}
