// Where the framebuffer's picture lies in the window, and how window pixels map
// to framebuffer pixels and back: shared by every host, and by the
// real-window test tools, which compute exactly the rectangle a host draws
// into. Kept free of any host's library. The arithmetic is 64-bit, as long
// is only 32 bits on some targets (WebAssembly among them).
//
// The picture is shown 4:3 whatever the framebuffer's size, as a CRT showed
// 320 x 200: the largest 4:3 rectangle that fits, centred, black bars around it.
#pragma once

#include <algorithm>
#include <cstdint>

struct PictureRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

inline PictureRect FitPicture(int windowW, int windowH) {
    PictureRect r;
    if (static_cast<int64_t>(windowW) * 3 >= static_cast<int64_t>(windowH) * 4) {
        r.h = windowH;
        r.w = static_cast<int>(static_cast<int64_t>(windowH) * 4 / 3);
    } else {
        r.w = windowW;
        r.h = static_cast<int>(static_cast<int64_t>(windowW) * 3 / 4);
    }
    r.x = (windowW - r.w) / 2;
    r.y = (windowH - r.h) / 2;
    return r;
}

// The framebuffer pixel under window pixel `pos` along one axis, clamped to
// the framebuffer, so a pointer over the black bars sits on the nearest edge.
inline int WindowToFrame(int pos, int rectPos, int rectSize, int frameSize) {
    if (rectSize <= 0 || frameSize <= 0) return 0;
    const int64_t scaled = (2 * (int64_t{pos} - rectPos) + 1) * frameSize;
    const int64_t cell = scaled < 0 ? -1 : scaled / (2 * int64_t{rectSize});
    return static_cast<int>(std::clamp<int64_t>(cell, 0, frameSize - 1));
}

// The window pixel at the centre of framebuffer pixel `cell` along one axis.
inline int FrameCentreToWindow(int cell, int rectPos, int rectSize, int frameSize) {
    return rectPos +
           static_cast<int>((2 * int64_t{cell} + 1) * rectSize / (2 * int64_t{frameSize}));
}
