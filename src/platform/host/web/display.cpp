// The web host's picture: the framebuffer on the page's canvas, one canvas
// pixel a framebuffer pixel; the page scales the canvas.
//
// A frame is only kept when it comes; it is turned into RGBA and drawn when
// the program yields to the browser (nothing drawn earlier could be seen),
// and only when it differs from what the canvas shows.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/host/web/page.h"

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

DisplayState g;

void ToRgba() {
    const size_t count = g.pixels.size();
    g.rgba.resize(count * 4);
    const int colors = static_cast<int>(g.palette.size());
    for (size_t i = 0; i < count; ++i) {
        const uint32_t color = g.pixels[i] < colors ? g.palette[g.pixels[i]] : 0u;
        g.rgba[i * 4] = static_cast<uint8_t>(color >> 16);
        g.rgba[i * 4 + 1] = static_cast<uint8_t>(color >> 8);
        g.rgba[i * 4 + 2] = static_cast<uint8_t>(color);
        g.rgba[i * 4 + 3] = 0xFF;
    }
}

}  // namespace

int16_t HostOpenDisplay(int width, int height) {
    if (width <= 0 || height <= 0) return -2;
    g = DisplayState{};
    g.open = true;
    g.width = width;
    g.height = height;
    web_open_canvas(width, height);
    web_close_canvas();
    MapDrivesForRun();
    return 0;
}

void HostCloseDisplay() {
    if (!g.open) return;
    g = DisplayState{};
    web_close_canvas();
}

void HostShowFrame(const uint8_t* pixels, int width, int height, const uint32_t* palette,
                   int colors) {
    if (!g.open || pixels == nullptr || width <= 0 || height <= 0) return;
    g.width = width;
    g.height = height;
    g.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    g.palette.assign(palette, palette + (colors > 0 ? colors : 0));
    g.pending = true;
}

void HostFlushDisplay() {
    DrawPendingFrame();
}

void DrawPendingFrame() {
    if (!g.open || !g.pending) return;
    g.pending = false;
    ToRgba();
    if (g.rgba == g.shown) return;
    web_draw(g.rgba.data(), g.width, g.height);
    std::swap(g.shown, g.rgba);
}
