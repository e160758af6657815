// The web host's picture: the framebuffer on the page's canvas, one canvas
// pixel a framebuffer pixel; the page scales the canvas.
//
// A frame is only kept when it comes; it is turned into RGBA and drawn when
// the program yields to the browser (nothing drawn earlier could be seen),
// and only when it differs from what the canvas shows.
#include <cstddef>
#include <utility>
#include <vector>

#include "host/web/page.h"

namespace {

struct DisplayState {
    bool open = false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // the frame held back, palette numbers
    std::vector<uint32_t> palette;
    bool pending = false;
    std::vector<uint8_t> rgba;   // the frame to draw
    std::vector<uint8_t> shown;  // what the canvas shows
};

DisplayState state;

void ToRgba() {
    const size_t count = state.pixels.size();
    state.rgba.resize(count * 4);
    const int colors = static_cast<int>(state.palette.size());
    for (size_t i = 0; i < count; ++i) {
        const uint32_t color = state.pixels[i] < colors ? state.palette[state.pixels[i]] : 0u;
        state.rgba[i * 4] = static_cast<uint8_t>(color >> 16);
        state.rgba[i * 4 + 1] = static_cast<uint8_t>(color >> 8);
        state.rgba[i * 4 + 2] = static_cast<uint8_t>(color);
        state.rgba[i * 4 + 3] = 0xFF;
    }
}

}  // namespace

bool HostOpenDisplay(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    state = DisplayState{};
    state.open = true;
    state.width = width;
    state.height = height;
    web_open_canvas(width, height);
    web_close_canvas();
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
    if (!state.open || pixels == nullptr || width <= 0 || height <= 0) return;
    state.width = width;
    state.height = height;
    state.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    state.palette.assign(palette, palette + (colors > 0 ? colors : 0));
    state.pending = true;
}

void HostFlushDisplay() {
    DrawPendingFrame();
}

void DrawPendingFrame() {
    if (!state.open || !state.pending) return;
    state.pending = false;
    ToRgba();
    if (state.rgba == state.shown) return;
    web_draw(state.rgba.data(), state.width, state.height);
    std::swap(state.shown, state.rgba);
}
