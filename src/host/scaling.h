// The picture at the screen's resolution (a window's, a page's canvas's),
// made on the CPU, sharp at any size: each screen pixel shows the emulated pixels it covers, in
// proportion. From twice the framebuffer's size up, an emulated pixel is at least two screen pixels
// across, so only the one screen pixel on an edge between two emulated pixels mixes their colours,
// and the centre of every emulated pixel keeps its exact colour. Below twice, where that mixing
// would blur whole emulated pixels, nearest sampling alone. Only what changed since the last frame
// is drawn again: a cursor move touches two small rectangles, and the work and the push to the
// screen cost in proportion.
//
// Kept free of any host's library: the sdl and web hosts, unit tests and
// benchmarks all use it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/picture.h"

// Whether the picture rectangle mixes the colours on edges (see above).
inline bool SmoothScaling(const PictureRect& r, int frameW, int frameH) {
    return frameW > 0 && frameH > 0 && r.w >= 2 * frameW && r.h >= 2 * frameH;
}

// Pixels [left, right) x [top, bottom).
struct ChangedRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Unchanged pixels between two changes on a row that still join them into
// one span: fewer, slightly larger uploads beat many tiny ones.
constexpr int kSpanGap = 8;
// Past this many rectangles (a redraw of scattered text), one rectangle
// around them all is uploaded instead: each upload has a fixed cost.
constexpr size_t kMostRects = 16;

// Grows the rectangle that reached row y - 1 and overlaps span [left, right)
// of row y down to row y, or starts a new one. Rectangles before `from` have
// ended.
inline void AddSpan(std::vector<ChangedRect>& changed, size_t from, size_t rowStart, int y,
                    int left, int right) {
    for (size_t i = from; i < rowStart; ++i) {
        ChangedRect& r = changed[i];
        if (r.bottom == y && left <= r.right && right >= r.left) {
            r.left = std::min(r.left, left);
            r.right = std::max(r.right, right);
            r.bottom = y + 1;
            return;
        }
    }
    changed.push_back({left, y, right, y + 1});
}

inline void MergeAll(std::vector<ChangedRect>& changed) {
    ChangedRect all = changed.front();
    for (const ChangedRect& r : changed) {
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
    }
    changed.assign(1, all);
}

// Turns the frame (palette numbers; a number past the palette is black) into
// opaque 0xAARRGGBB pixels in `kept`, which holds the previous frame, and
// lists rectangles that together cover every pixel that changed.
inline void TakeChanges(const uint8_t* pixels, const uint32_t* palette, int colors, int w, int h,
                        uint32_t* kept, std::vector<ChangedRect>& changed) {
    changed.clear();
    size_t ended = 0;
    for (int y = 0; y < h; ++y) {
        while (ended < changed.size() && changed[ended].bottom < y) ++ended;
        const uint8_t* from = pixels + static_cast<size_t>(y) * w;
        uint32_t* to = kept + static_cast<size_t>(y) * w;
        const size_t rowStart = changed.size();
        int left = -1;
        int right = -1;
        for (int x = 0; x < w; ++x) {
            const uint32_t argb =
                0xFF000000u | (from[x] < colors ? palette[from[x]] & 0xFFFFFFu : 0u);
            if (to[x] == argb) continue;
            to[x] = argb;
            if (left >= 0 && x - right >= kSpanGap) {
                AddSpan(changed, ended, rowStart, y, left, right);
                left = -1;
            }
            if (left < 0) left = x;
            right = x + 1;
        }
        if (left >= 0) AddSpan(changed, ended, rowStart, y, left, right);
    }
    if (changed.size() > kMostRects) MergeAll(changed);
}

// Where one picture pixel along an axis takes its colour: framebuffer pixels
// `from` and `to`, mixed with `weight` 256ths of `to` (0 where both are one).
struct AxisSample {
    int from = 0;
    int to = 0;
    int weight = 0;

    bool operator==(const AxisSample&) const = default;
};

// The samples of `size` picture pixels along an axis `frameSize` framebuffer
// pixels long. Smooth: picture pixel i covers [i, i + 1), framebuffer pixel c
// covers [c, c + 1) * size / frameSize; a picture pixel across an edge takes
// both colours in proportion to what it covers. Otherwise nearest sampling.
inline void MapAxis(int size, int frameSize, bool smooth, std::vector<AxisSample>& samples) {
    samples.resize(static_cast<size_t>(std::max(size, 0)));
    if (size <= 0 || frameSize <= 0) return;
    const long n = size;
    const long f = frameSize;
    for (long i = 0; i < n; ++i) {
        AxisSample& s = samples[static_cast<size_t>(i)];
        if (!smooth) {
            const int nearest = static_cast<int>(std::min((2 * i + 1) * f / (2 * n), f - 1));
            s = {nearest, nearest, 0};
            continue;
        }
        const long from = i * f / n;
        const long to = std::min(((i + 1) * f - 1) / n, f - 1);
        // Share of `to`: (i + 1 - to * size / frameSize), in 256ths, rounded.
        const long weight = to == from ? 0 : (((i + 1) * f - to * n) * 256 + f / 2) / f;
        if (weight >= 256) {
            s = {static_cast<int>(to), static_cast<int>(to), 0};
        } else if (weight <= 0) {
            s = {static_cast<int>(from), static_cast<int>(from), 0};
        } else {
            s = {static_cast<int>(from), static_cast<int>(to), static_cast<int>(weight)};
        }
    }
}

// The picture pixels [first, end) along an axis whose colour comes from
// framebuffer pixels [lo, hi).
inline void AffectedRange(const std::vector<AxisSample>& samples, int lo, int hi, int& first,
                          int& end) {
    const auto a = std::partition_point(samples.begin(), samples.end(),
                                        [&](const AxisSample& s) { return s.to < lo; });
    const auto b =
        std::partition_point(a, samples.end(), [&](const AxisSample& s) { return s.from < hi; });
    first = static_cast<int>(a - samples.begin());
    end = static_cast<int>(b - samples.begin());
}

inline uint32_t Mix(uint32_t a, uint32_t b, int weight) {
    if (weight == 0 || a == b) return a;
    const auto w = static_cast<uint32_t>(weight);
    const uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t g = (((a & 0x00FF00u) * (256 - w) + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

// Draws the picture pixels of rectangle `area` (picture coordinates) from
// `kept` (0xAARRGGBB, frameW pixels a row) into `picture`, the picture's
// top-left pixel, whose rows are `pitch` bytes apart. A row that samples as
// the one above it is copied.
inline void DrawScaled(const uint32_t* kept, int frameW, const std::vector<AxisSample>& xs,
                       const std::vector<AxisSample>& ys, const ChangedRect& area, uint8_t* picture,
                       int pitch) {
    const size_t rowBytes = static_cast<size_t>(area.right - area.left) * sizeof(uint32_t);
    for (int y = area.top; y < area.bottom; ++y) {
        const AxisSample& sy = ys[static_cast<size_t>(y)];
        auto* out = reinterpret_cast<uint32_t*>(picture + static_cast<std::ptrdiff_t>(y) * pitch) +
                    area.left;
        if (y > area.top && sy == ys[static_cast<size_t>(y) - 1]) {
            std::memcpy(out, reinterpret_cast<const uint8_t*>(out) - pitch, rowBytes);
            continue;
        }
        const uint32_t* row0 = kept + static_cast<size_t>(sy.from) * frameW;
        const uint32_t* row1 = kept + static_cast<size_t>(sy.to) * frameW;
        for (int x = area.left; x < area.right; ++x) {
            const AxisSample& sx = xs[static_cast<size_t>(x)];
            uint32_t c = Mix(row0[sx.from], row0[sx.to], sx.weight);
            if (sy.weight != 0) c = Mix(c, Mix(row1[sx.from], row1[sx.to], sx.weight), sy.weight);
            *out++ = c;
        }
    }
}

// Room the window manager's frame takes around a window, in window units.
struct Decorations {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The frame assumed before the window exists and the window manager can say:
// a title bar and thin borders as the common desktops draw them, rounded up.
constexpr Decorations kAssumedDecorations{8, 48, 8, 8};

// A window's place on the desktop: its client area, frame not included.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const WindowPlace&) const = default;
};

// The share of the usable area (fifths) the opening window, frame included,
// may take: large enough to see, with room around it for the rest of the
// desktop.
constexpr int kOpeningFifths = 4;

// The window the program opens with on a desktop whose usable area (without
// panels and docks) is usable: a whole multiple of the 4:3 picture
// (pictureW x pictureH, 320 x 240 for the 320 x 200 screen), the largest
// whose window and frame fit in four fifths of the usable area; at least
// twice the picture where that fits in the usable area at all; the picture
// itself on a desktop smaller still. Centred in the usable area with its
// frame, and never with its title bar above the usable area's top.
inline WindowPlace OpeningPlace(const WindowPlace& usable, const Decorations& frame, int pictureW,
                                int pictureH) {
    const int frameW = frame.left + frame.right;
    const int frameH = frame.top + frame.bottom;
    auto fits = [&](int scale, int w, int h) {
        return pictureW * scale + frameW <= w && pictureH * scale + frameH <= h;
    };
    int scale = 1;
    while (fits(scale + 1, usable.w * kOpeningFifths / 5, usable.h * kOpeningFifths / 5)) ++scale;
    if (scale < 2 && fits(2, usable.w, usable.h)) scale = 2;
    WindowPlace place;
    place.w = pictureW * scale;
    place.h = pictureH * scale;
    place.x = usable.x + frame.left + std::max(0, (usable.w - place.w - frameW) / 2);
    place.y = usable.y + frame.top + std::max(0, (usable.h - place.h - frameH) / 2);
    return place;
}
