/* Black-box latency probe: moves the X pointer with XTEST between two screen
 * points, one motion every PERIOD_MS, and after each motion reads a small
 * block of the screen at the destination with XGetImage until it changes.
 * Prints one line per motion: microseconds from the motion being sent to the
 * block changing, or "miss" when it did not change within a second.
 *
 * Usage: screen_probe AX AY BX BY COUNT [PERIOD_MS] [BLOCK]
 * The block is BLOCK x BLOCK screen pixels (default 24) with its top-left
 * corner at the destination, where a program's cursor appears. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

static void sleep_us(double us) {
    if (us <= 0) return;
    struct timespec t = {(time_t)(us / 1e6), (long)((us - (double)(time_t)(us / 1e6) * 1e6) * 1e3)};
    nanosleep(&t, NULL);
}

/* The block's bytes, copied into `to` (size bytes). */
static int grab(Display* dpy, Window root, int x, int y, int block, char* to, int size) {
    XImage* image =
        XGetImage(dpy, root, x, y, (unsigned)block, (unsigned)block, AllPlanes, ZPixmap);
    if (!image) return 0;
    int bytes = image->bytes_per_line * image->height;
    if (bytes > size) bytes = size;
    memcpy(to, image->data, (size_t)bytes);
    XDestroyImage(image);
    return bytes;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: %s AX AY BX BY COUNT [PERIOD_MS] [BLOCK]\n", argv[0]);
        return 2;
    }
    const int points[2][2] = {{atoi(argv[1]), atoi(argv[2])}, {atoi(argv[3]), atoi(argv[4])}};
    const int count = atoi(argv[5]);
    const double period_us = (argc > 6 ? atof(argv[6]) : 60.0) * 1000.0;
    const int block = argc > 7 ? atoi(argv[7]) : 24;
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "cannot open display\n");
        return 1;
    }
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(dpy, &event_base, &error_base, &major, &minor)) {
        fprintf(stderr, "no XTEST extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);
    const int size = block * block * 8;
    char* before = malloc((size_t)size);
    char* after = malloc((size_t)size);

    /* Start on point A, settled. */
    XTestFakeMotionEvent(dpy, -1, points[0][0], points[0][1], CurrentTime);
    XSync(dpy, False);
    sleep_us(period_us * 3);

    for (int i = 0; i < count; ++i) {
        const int* to = points[(i + 1) % 2];
        const int bytes = grab(dpy, root, to[0], to[1], block, before, size);
        XTestFakeMotionEvent(dpy, -1, to[0], to[1], CurrentTime);
        XFlush(dpy);
        const double sent = now_us();
        double seen = -1;
        while (now_us() - sent < 1e6) {
            if (grab(dpy, root, to[0], to[1], block, after, size) == bytes &&
                memcmp(before, after, (size_t)bytes) != 0) {
                seen = now_us();
                break;
            }
            sleep_us(100);
        }
        if (seen < 0) {
            printf("miss\n");
        } else {
            printf("%.0f\n", seen - sent);
        }
        sleep_us(sent + period_us - now_us());
    }
    free(before);
    free(after);
    XCloseDisplay(dpy);
    return 0;
}
