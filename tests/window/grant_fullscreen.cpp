// Grants the first full-screen request a window makes, as a window manager
// would: the real-window tests run without one, so a request through
// _NET_WM_STATE would otherwise go unanswered. Watches the root window for
// the request, then moves and sizes that window over the whole screen and
// marks it full screen. Prints "ready" once it watches, and the window's id
// (decimal, as xdotool prints it) when it granted a request; exits 1 if none
// came within the time given.
//
// Usage: grant_fullscreen SECONDS
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr long kStateAdd = 1;  // _NET_WM_STATE's action to add a state

bool AsksFullScreen(const XEvent& event, Atom state, Atom fullScreen) {
    if (event.type != ClientMessage || event.xclient.message_type != state) return false;
    const long* data = event.xclient.data.l;
    return data[0] == kStateAdd &&
           (static_cast<Atom>(data[1]) == fullScreen || static_cast<Atom>(data[2]) == fullScreen);
}

void Grant(Display* display, Window window, Atom state, Atom fullScreen) {
    const int screen = DefaultScreen(display);
    XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)));
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&fullScreen), 1);
    XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SECONDS\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    // A client sends the request to the root window with the substructure
    // masks, so watching the root's substructure is enough to see it.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[1]));
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (AsksFullScreen(event, state, fullScreen)) {
                Grant(display, event.xclient.window, state, fullScreen);
                std::printf("%lu\n", event.xclient.window);
                XCloseDisplay(display);
                return 0;
            }
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 100);
    }
    XCloseDisplay(display);
    return 1;
}
