// The web host's picture: the framebuffer drawn at the canvas's own
// resolution, one canvas pixel a device pixel, with the maths the window uses
// (picture.h, scaling.h): the largest 4:3 rectangle centred in the canvas,
// the centre of every emulated pixel exact and only the one device pixel on
// an edge between two of them mixed. The page sizes the canvas to the space
// it has and reports its size in device pixels (WebCanvasSize); the pointer
// comes back in the same device pixels and is mapped to the framebuffer here.
//
// A frame is only kept when it comes; it is drawn when the program yields to
// the browser (nothing drawn earlier could be seen), and only the canvas
// pixels that changed are handed to the page.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "host/picture.h"
#include "host/scaling.h"
#include "host/web/page.h"

namespace {

struct DisplayState {
    bool open = false;
    int frameW = 0;
    int frameH = 0;
    std::vector<uint8_t> pixels;  // the frame held back, palette numbers
    std::vector<uint32_t> palette;
    bool pending = false;
    // The frame as shown, 0xAABBGGRR: in memory the bytes R, G, B, A that the
    // canvas takes (scaling.h mixes red and blue alike, so the swap is free).
    std::vector<uint32_t> kept;
    std::vector<ChangedRect> changed;
    bool haveFrame = false;
    int canvasW = 0;
    int canvasH = 0;
    PictureRect picture;
    std::vector<AxisSample> xs;
    std::vector<AxisSample> ys;
    // canvasW x canvasH, as kept. Left unfilled when made: every pixel is
    // painted before the canvas is handed over (PaintAll), and a zero fill
    // first would be megabytes more on the way to the first frame.
    std::unique_ptr<uint32_t[]> canvas;
    bool redrawAll = true;
    std::vector<int> dirty;  // x, y, w, h of each canvas rectangle to hand over
};

DisplayState state;

uint32_t ToCanvasOrder(uint32_t rgb) {
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

void TakeCanvasSize(int width, int height) {
    state.canvasW = std::max(width, 0);
    state.canvasH = std::max(height, 0);
    state.canvas.reset();
    const size_t size = static_cast<size_t>(state.canvasW) * static_cast<size_t>(state.canvasH);
    if (size > 0) state.canvas.reset(new uint32_t[size]);
    state.picture = FitPicture(state.canvasW, state.canvasH);
    const bool smooth = SmoothScaling(state.picture, state.frameW, state.frameH);
    MapAxis(state.picture.w, state.frameW, smooth, state.xs);
    MapAxis(state.picture.h, state.frameH, smooth, state.ys);
    state.redrawAll = true;
}

// Paints canvas rectangle [left, right) x [top, bottom) black.
void PaintBlack(int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = state.canvas.get() + static_cast<std::ptrdiff_t>(y) * state.canvasW;
        std::fill(row + left, row + right, 0xFF000000u);
    }
}

// Draws the canvas pixels that show framebuffer rectangle r.
void DrawChange(const ChangedRect& r) {
    ChangedRect area;
    AffectedRange(state.xs, r.left, r.right, area.left, area.right);
    AffectedRange(state.ys, r.top, r.bottom, area.top, area.bottom);
    if (area.left >= area.right || area.top >= area.bottom) return;
    const int pitch = state.canvasW * 4;
    auto* picture = reinterpret_cast<uint8_t*>(state.canvas.get()) +
                    static_cast<std::ptrdiff_t>(state.picture.y) * pitch +
                    static_cast<std::ptrdiff_t>(state.picture.x) * 4;
    DrawScaled(state.kept.data(), state.frameW, state.xs, state.ys, area, picture, pitch);
    state.dirty.insert(state.dirty.end(), {state.picture.x + area.left, state.picture.y + area.top,
                                           area.right - area.left, area.bottom - area.top});
}

// The whole canvas: the margins black, and the picture, black too until the
// first frame comes. Each pixel is written once: at a phone's or a 4K
// screen's resolution the canvas is megabytes, and this is on the way to the
// program's first frame.
void PaintAll() {
    const PictureRect& p = state.picture;
    const int right = p.x + p.w;
    const int bottom = p.y + p.h;
    PaintBlack(0, 0, state.canvasW, p.y);
    PaintBlack(0, bottom, state.canvasW, state.canvasH);
    PaintBlack(0, p.y, p.x, bottom);
    PaintBlack(right, p.y, state.canvasW, bottom);
    if (state.haveFrame) {
        DrawChange({0, 0, state.frameW, state.frameH});
    } else {
        PaintBlack(p.x, p.y, right, bottom);
    }
}

void Draw() {
    if (!state.open || !state.canvas) return;
    state.dirty.clear();
    if (state.pending) {
        state.pending = false;
        TakeChanges(state.pixels.data(), state.palette.data(),
                    static_cast<int>(state.palette.size()), state.frameW, state.frameH,
                    state.kept.data(), state.changed);
        state.haveFrame = true;
        if (!state.redrawAll) {
            for (const ChangedRect& r : state.changed) DrawChange(r);
        }
    }
    if (state.redrawAll) {
        PaintAll();
        state.dirty.assign({0, 0, state.canvasW, state.canvasH});
        state.redrawAll = false;
    }
    if (state.dirty.empty()) return;
    web_draw(reinterpret_cast<const uint8_t*>(state.canvas.get()), state.canvasW, state.canvasH,
             state.dirty.data(), static_cast<int>(state.dirty.size() / 4));
}

}  // namespace

bool HostOpenDisplay(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    state = DisplayState{};
    state.open = true;
    state.frameW = width;
    state.frameH = height;
    // No opaque pixel matches 0: the first frame counts as changed everywhere.
    state.kept.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // The page clears the canvas; the program's first frame is drawn when it
    // first yields.
    web_open_canvas(width, height);
    TakeCanvasSize(web_canvas_width(), web_canvas_height());
    MapDrivesForRun();
    return true;
}

void HostCloseDisplay() {
    if (!state.open) return;
    state = DisplayState{};
    web_close_canvas();
}

void HostShowFrame(const uint8_t* pixels, int width, int height, const uint32_t* palette,
                   int colors) {
    if (!state.open || pixels == nullptr || width != state.frameW || height != state.frameH) {
        return;
    }
    state.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    state.palette.resize(static_cast<size_t>(std::max(colors, 0)));
    for (size_t i = 0; i < state.palette.size(); ++i) state.palette[i] = ToCanvasOrder(palette[i]);
    state.pending = true;
}

void HostFlushDisplay() {
    DrawPendingFrame();
}

void DrawPendingFrame() {
    if (state.pending) Draw();
}

void CanvasToFrame(int canvasX, int canvasY, int& frameX, int& frameY) {
    frameX = WindowToFrame(canvasX, state.picture.x, state.picture.w, state.frameW);
    frameY = WindowToFrame(canvasY, state.picture.y, state.picture.h, state.frameH);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebCanvasSize(int width, int height) {
    if (width == state.canvasW && height == state.canvasH) return;
    TakeCanvasSize(width, height);
    Draw();
}
