// The framebuffer blown up by whole multiples on the CPU, so that the sdl host
// draws each frame with one textured copy: the blown-up picture is scaled the
// last bit to the window with linear filtering, which softens edges by at most
// one screen pixel and leaves the centre of every emulated pixel its exact
// colour. Only what changed since the last frame is blown up again: a cursor
// move touches two small rectangles, and the upload costs in proportion.
//
// Kept free of SDL so that unit tests and benchmarks can use it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/host/sdl/picture.h"

// How the framebuffer becomes the picture rectangle: blown up kx by ky on the
// CPU, then scaled to the rectangle, linearly or by nearest sampling. Below a
// multiple of two in either direction linear scaling would blur whole emulated
// pixels, so the framebuffer is then scaled as it is, by nearest sampling.
struct BlowUpScale {
    int kx = 1;
    int ky = 1;
    bool linear = false;

    bool operator==(const BlowUpScale&) const = default;
};

inline BlowUpScale ScaleFor(const PictureRect& r, int frameW, int frameH) {
    if (frameW <= 0 || frameH <= 0) return {};
    const int kx = r.w / frameW;
    const int ky = r.h / frameH;
    if (kx < 2 || ky < 2) return {};
    const bool exact = r.w == frameW * kx && r.h == frameH * ky;
    return {kx, ky, !exact};
}

// Framebuffer pixels [left, right) x [top, bottom).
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

// Writes the framebuffer's rectangle r (kept: 0xAARRGGBB, w pixels a row)
// blown up kx by ky to `to`, the blown-up pixel of r's top-left corner, whose
// rows are `pitch` bytes apart.
inline void BlowUp(const uint32_t* kept, int w, const ChangedRect& r, int kx, int ky, uint8_t* to,
                   int pitch) {
    const size_t rowBytes = static_cast<size_t>(r.right - r.left) * kx * sizeof(uint32_t);
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* from = kept + static_cast<size_t>(y) * w;
        uint8_t* first = to + static_cast<std::ptrdiff_t>(y - r.top) * ky * pitch;
        auto* out = reinterpret_cast<uint32_t*>(first);
        for (int x = r.left; x < r.right; ++x) {
            out = std::fill_n(out, kx, from[x]);
        }
        for (int j = 1; j < ky; ++j)
            std::memcpy(first + static_cast<std::ptrdiff_t>(j) * pitch, first, rowBytes);
    }
}
