// Taps a mouse button the way a touchpad does: the press and the release go to
// the X server back to back through XTEST, in one request batch, so a client
// gets the two events together, with no time between them. The pointer stays
// where it is (move it first with xdotool).
//
// Usage: tap [BUTTON] [COUNT]   (button 1 and one tap by default; COUNT taps
//                                 go in the one batch)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const unsigned button =
        argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
    const long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1;
    if (argc > 3 || button < 1 || button > 5 || count < 1) {
        std::fprintf(stderr, "usage: %s [BUTTON] [COUNT]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "the X server has no XTEST extension\n");
        XCloseDisplay(display);
        return 2;
    }
    // Xlib buffers requests: nothing leaves before the XSync, which writes all
    // of them at once.
    for (long i = 0; i < count; ++i) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
