// The window as a good citizen of the desktop (see desktop.h).
//
// - Its names: the X11 WM_CLASS and the Wayland app id are "brindlewick",
//   as the desktop entry and the installed icons are named, so that a dock
//   groups the window under the menu entry and shows its icon. They are set
//   here, overriding whatever the environment says and whatever the
//   executable is called, since they must match the files installed with the
//   program.
// - The screen saver: SDL keeps the screen awake for as long as a window is
//   open unless told otherwise. A menu left alone should let the screen
//   sleep, in full screen too: the program shows nothing that moves by
//   itself. (SDL 2.26 also cannot be trusted to let go again: on Wayland
//   without a session bus, the idle inhibitor it makes stays after
//   SDL_EnableScreenSaver.)
// - No session bus started for us: where DBUS_SESSION_BUS_ADDRESS is unset,
//   libdbus would run dbus-launch, found through PATH, to start a bus of the
//   program's own. libdbus's own fallback, the bus socket in
//   XDG_RUNTIME_DIR, is named explicitly where it exists; otherwise the
//   address is one no bus answers to, and SDL goes on without one (nothing
//   to inhibit the screen saver through, no input method over D-Bus).
#include "host/sdl/desktop.h"

#include <SDL.h>
#include <sys/stat.h>

#include <string>

#include "host/sdl/window_icon.h"

namespace {

constexpr const char* kAppId = "brindlewick";
constexpr const char* kAppName = "Brindlewick";
constexpr const char* kNoBus = "disabled:";

void Override(const char* hint, const char* value) {
    SDL_SetHintWithPriority(hint, value, SDL_HINT_OVERRIDE);
}

bool IsSocket(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

void KeepDbusFromLaunching() {
    const char* address = SDL_getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const std::string socket = runtime && *runtime ? std::string(runtime) + "/bus" : "";
    const std::string bus = !socket.empty() && IsSocket(socket) ? "unix:path=" + socket : kNoBus;
    SDL_setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
}

}  // namespace

void PrepareDesktop() {
    Override(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    Override(SDL_HINT_APP_NAME, kAppName);
    // SDL2 reads these two from the environment only (and would otherwise
    // take the executable's file name).
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 1);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 1);
    KeepDbusFromLaunching();
}

void GiveWindowIcon(SDL_Window* window) {
    // SDL copies the pixels; the surface only lends them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(kWindowIconPixels), kWindowIconSize, kWindowIconSize, 32,
        kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
