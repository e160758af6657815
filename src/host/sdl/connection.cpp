// The connection under SDL's window (see connection.h). Kept apart because
// SDL's window-system header brings Xlib's macros (None, Status, Bool), which
// must not meet the rest of the host's code.
//
// On Wayland the descriptor comes from libwayland-client's
// wl_display_get_fd, looked up in the library SDL has already loaded rather
// than linked: the program itself then needs no Wayland library, and where
// SDL was built to load it on demand, it is there exactly when SDL runs on
// Wayland.
#include "host/sdl/connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace {

bool WindowInfo(uint32_t windowId, SDL_SysWMinfo& info) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) return false;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
}

int WaylandFd([[maybe_unused]] const SDL_SysWMinfo& info) {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    using GetFd = int (*)(wl_display*);
    static GetFd getFd = [] {
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<GetFd>(dlsym(library, "wl_display_get_fd")) : nullptr;
    }();
    if (getFd == nullptr || info.info.wl.display == nullptr) return -1;
    return getFd(info.info.wl.display);
#else
    return -1;
#endif
}

}  // namespace

int WindowConnectionFd(uint32_t windowId) {
    SDL_SysWMinfo info;
    if (!WindowInfo(windowId, info)) return -1;
    switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
        case SDL_SYSWM_X11:
            return ConnectionNumber(info.info.x11.display);
#endif
        case SDL_SYSWM_WAYLAND:
            return WaylandFd(info);
        default:
            return -1;
    }
}

bool WindowOnWayland(uint32_t windowId) {
    SDL_SysWMinfo info;
    return WindowInfo(windowId, info) && info.subsystem == SDL_SYSWM_WAYLAND;
}
