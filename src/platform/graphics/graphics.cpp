// The graphics layer: BGI-style drawing on an indexed framebuffer of one byte a
// pixel, opened through the host's display.
//
// Every primitive works in 32-bit coordinates and clips each pixel to the
// screen, so 16-bit extremes neither overflow nor write outside the buffer.
// Drawing marks the frame changed; PresentFrame hands a changed frame to the
// host. Relies on: the host's display calls (host.h), the 8x8 font (font.h)
// and the palettes (graphics_palette.cpp).
#include "platform/graphics/graphics.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "platform/graphics/font.h"
#include "platform/graphics/palette.h"

namespace {

// What RegisterBGIdriver accepts: the built-in CGA driver, recognised by its
// signature, since nothing is ever loaded from disk.
struct DriverImage {
    char signature[8];
    int16_t driverNumber;
};
constexpr DriverImage kCgaDriver = {{'B', 'W', 'C', 'G', 'A', 'D', 'R', 'V'}, CGA};

struct Point {
    int32_t x;
    int32_t y;
};

struct GraphicsState {
    GraphicsMode emulated;  // what the next InitGraph opens
    bool active = false;
    int16_t result = grOk;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t colors = 0;
    std::vector<uint8_t> pixels;
    bool changed = false;
    uint8_t color = 0;
    uint16_t fillPattern = SolidFill;
    uint8_t fillColor = 0;
    uint16_t justifyH = LeftText;
    uint16_t justifyV = TopText;
    Point position{0, 0};
};

GraphicsState state;

void Expect(bool condition, const char* what) {
    if (condition) return;
    std::fputs("graphics: ", stderr);
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

uint8_t MaxColor() {
    return static_cast<uint8_t>(state.colors - 1);
}

// The colour argument of SetColor and SetFillStyle: its low byte, at most the
// highest colour of the mode.
uint8_t SettingColor(uint16_t color) {
    return std::min(static_cast<uint8_t>(color & 0xFF), MaxColor());
}

bool OnScreen(int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < state.width && y < state.height;
}

void Plot(int32_t x, int32_t y, uint8_t color) {
    if (!OnScreen(x, y)) return;
    state.pixels[static_cast<size_t>(y) * state.width + x] = color;
}

void MarkChanged() {
    if (state.active) state.changed = true;
}

// InterleaveFill: rows alternately CC and 33 hex, the high bit leftmost,
// aligned to the screen rather than to the bar. Clear bits paint colour 0.
uint8_t FillColorAt(int32_t x, int32_t y) {
    if (state.fillPattern == SolidFill) return state.fillColor;
    if (state.fillPattern == InterleaveFill) {
        uint8_t row = y % 2 == 0 ? 0xCC : 0x33;
        return (row >> (7 - x % 8)) & 1 ? state.fillColor : 0;
    }
    return 0;  // EmptyFill
}

// Bresenham's line, both ends included.
void DrawLine(Point from, Point to) {
    int32_t dx = std::abs(to.x - from.x);
    int32_t dy = -std::abs(to.y - from.y);
    int32_t sx = from.x < to.x ? 1 : -1;
    int32_t sy = from.y < to.y ? 1 : -1;
    int32_t error = dx + dy;
    Point p = from;
    for (;;) {
        Plot(p.x, p.y, state.color);
        if (p.x == to.x && p.y == to.y) return;
        int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.y += sy;
        }
    }
}

void DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    DrawLine({x1, y1}, {x2, y1});
    DrawLine({x2, y1}, {x2, y2});
    DrawLine({x2, y2}, {x1, y2});
    DrawLine({x1, y2}, {x1, y1});
}

void FillBar(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int32_t left = std::max(std::min(x1, x2), 0);
    int32_t right = std::min(std::max(x1, x2), state.width - 1);
    int32_t top = std::max(std::min(y1, y2), 0);
    int32_t bottom = std::min(std::max(y1, y2), state.height - 1);
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) Plot(x, y, FillColorAt(x, y));
    }
}

void PlotMirrored(Point centre, int32_t x, int32_t y) {
    Plot(centre.x + x, centre.y + y, state.color);
    Plot(centre.x - x, centre.y + y, state.color);
    Plot(centre.x + x, centre.y - y, state.color);
    Plot(centre.x - x, centre.y - y, state.color);
}

// The midpoint ellipse, decision values scaled by 4 to stay in integers. The
// start value of the second region holds products near 2^66 for the largest
// radii, though the value itself is small: it is formed in unsigned
// arithmetic, which wraps, and the wrapped result is the exact value.
void DrawEllipse(Point centre, int64_t rx, int64_t ry) {
    const int64_t a2 = rx * rx;
    const int64_t b2 = ry * ry;
    int64_t x = 0;
    int64_t y = ry;
    int64_t px = 0;
    int64_t py = 2 * a2 * y;
    int64_t p = 4 * b2 - 4 * a2 * ry + a2;
    PlotMirrored(centre, 0, static_cast<int32_t>(y));
    while (px < py) {
        ++x;
        px += 2 * b2;
        if (p < 0) {
            p += 4 * (b2 + px);
        } else {
            --y;
            py -= 2 * a2;
            p += 4 * (b2 + px - py);
        }
        PlotMirrored(centre, static_cast<int32_t>(x), static_cast<int32_t>(y));
    }
    uint64_t ux = static_cast<uint64_t>(x);
    uint64_t uy = static_cast<uint64_t>(y);
    uint64_t ua2 = static_cast<uint64_t>(a2);
    uint64_t ub2 = static_cast<uint64_t>(b2);
    p = static_cast<int64_t>(ub2 * (2 * ux + 1) * (2 * ux + 1) + 4 * ua2 * (uy - 1) * (uy - 1) -
                             4 * ua2 * ub2);
    while (y > 0) {
        --y;
        py -= 2 * a2;
        if (p > 0) {
            p += 4 * (a2 - py);
        } else {
            ++x;
            px += 2 * b2;
            p += 4 * (a2 - py + px);
        }
        PlotMirrored(centre, static_cast<int32_t>(x), static_cast<int32_t>(y));
    }
    // A very flat ellipse reaches its last row before its widest point.
    for (++x; x <= rx; ++x) PlotMirrored(centre, static_cast<int32_t>(x), 0);
}

// The first cell's top-left corner for a text of n characters at (x, y).
Point TextOrigin(int32_t x, int32_t y, int32_t n) {
    Point origin{x, y};
    if (state.justifyH == CenterText) origin.x = x - 4 * n + 1;
    if (state.justifyH == RightText) origin.x = x - 8 * n;
    if (state.justifyV == BottomText) origin.y = y - 8;
    if (state.justifyV == 1) origin.y = y - 4;
    return origin;
}

void DrawGlyph(Point cell, uint8_t code) {
    if (!OnScreen(cell.x, cell.y) || !OnScreen(cell.x + 7, cell.y + 7)) return;
    for (int32_t row = 0; row < 8; ++row) {
        uint8_t bits = Font8x8[code][row];
        for (int32_t column = 0; column < 8; ++column) {
            if ((bits >> (7 - column)) & 1) Plot(cell.x + column, cell.y + row, state.color);
        }
    }
}

// ---- Images: a 6-byte header (width and height as 16-bit little-endian
// ---- numbers, bits per pixel, a spare byte), then the rows, each packed at
// ---- the mode's bits per pixel, leftmost pixel in the high bits. A row takes
// ---- bpp bytes for every 8 pixels begun, as the CGA layout takes 2 bytes
// ---- for 8 pixels, so in four colours an image needs exactly what the
// ---- program allocates: 6 + 2 * ceil(w / 8) * h bytes.

constexpr int32_t kImageHeaderSize = 6;
constexpr int32_t kMaxImageSize = 65535;

int32_t BitsPerPixel() {
    return state.colors <= 4 ? 2 : state.colors <= 16 ? 4 : 8;
}

int32_t RowBytes(int32_t width, int32_t bpp) {
    return bpp * ((width + 7) / 8);
}

int32_t ImageBytes(int32_t width, int32_t height, int32_t bpp) {
    int64_t size = kImageHeaderSize + static_cast<int64_t>(RowBytes(width, bpp)) * height;
    return size > kMaxImageSize ? 0 : static_cast<int32_t>(size);
}

void WriteWord(uint8_t* at, int32_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

int32_t ReadWord(const uint8_t* at) {
    return at[0] | (at[1] << 8);
}

void StorePixel(uint8_t* row, int32_t column, int32_t bpp, uint8_t color) {
    int32_t bit = column * bpp;
    int32_t shift = 8 - bpp - bit % 8;
    row[bit / 8] = static_cast<uint8_t>(row[bit / 8] | (color << shift));
}

uint8_t LoadPixel(const uint8_t* row, int32_t column, int32_t bpp) {
    int32_t bit = column * bpp;
    int32_t shift = 8 - bpp - bit % 8;
    return static_cast<uint8_t>((row[bit / 8] >> shift) & ((1 << bpp) - 1));
}

uint8_t Combine(uint8_t screen, uint8_t image, uint16_t op) {
    switch (op) {
        case XORPut:
            return screen ^ image;
        case OrPut:
            return screen | image;
        case AndPut:
            return screen & image;
        case NotPut:
            return static_cast<uint8_t>(~image & MaxColor());
        default:  // NormalPut
            return image;
    }
}

}  // namespace

const void* CgaDriverImage() {
    return &kCgaDriver;
}

int16_t RegisterBGIdriver(const void* driver) {
    if (driver != nullptr &&
        std::memcmp(driver, kCgaDriver.signature, sizeof kCgaDriver.signature) == 0) {
        return CGA;
    }
    state.result = grInvalidDriver;
    return grInvalidDriver;
}

void InitGraph(int16_t& driver, int16_t& mode, const std::string& /*path*/) {
    // A driver other than the registered CGA one would be looked for on disk.
    if (driver != CGA) {
        state.result = grFileNotFound;
        return;
    }
    if (mode != CGAC2) {
        state.result = grInvalidMode;
        return;
    }
    const GraphicsMode& wanted = state.emulated;
    // A host that has no display to open gives no reason: to the program it
    // is hardware that is not there.
    if (!HostOpenDisplay(wanted.width, wanted.height)) {
        state.result = grNotDetected;
        return;
    }
    state.active = true;
    state.result = grOk;
    state.width = wanted.width;
    state.height = wanted.height;
    state.colors = wanted.colors;
    state.pixels.assign(static_cast<size_t>(state.width) * state.height, 0);
    state.changed = true;
    state.color = MaxColor();
    state.fillPattern = SolidFill;
    state.fillColor = MaxColor();
    state.justifyH = LeftText;
    state.justifyV = TopText;
    state.position = {0, 0};
}

int16_t GraphResult() {
    int16_t result = state.result;
    state.result = grOk;
    return result;
}

void CloseGraph() {
    if (!state.active) {
        state.result = grNoInitGraph;
        return;
    }
    HostCloseDisplay();
    state.active = false;
    state.pixels.clear();
    state.width = 0;
    state.height = 0;
    state.changed = false;
}

int16_t GetMaxX() {
    return static_cast<int16_t>((state.active ? state.width : state.emulated.width) - 1);
}

int16_t GetMaxY() {
    return static_cast<int16_t>((state.active ? state.height : state.emulated.height) - 1);
}

uint16_t GetMaxColor() {
    return (state.active ? state.colors : state.emulated.colors) - 1;
}

void SetColor(uint16_t color) {
    state.color = SettingColor(color);
}

uint16_t GetColor() {
    return state.color;
}

void SetFillStyle(uint16_t pattern, uint16_t color) {
    if (pattern != EmptyFill && pattern != SolidFill && pattern != InterleaveFill) {
        state.result = grError;
        return;
    }
    state.fillPattern = pattern;
    state.fillColor = SettingColor(color);
}

void SetTextJustify(uint16_t horiz, uint16_t vert) {
    if (horiz > RightText || vert > TopText) {
        state.result = grError;
        return;
    }
    state.justifyH = horiz;
    state.justifyV = vert;
}

void GetTextSettings(TextSettingsType& settings) {
    settings = {DefaultFont, 0, 1, state.justifyH, state.justifyV};
}

void PutPixel(int16_t x, int16_t y, uint16_t color) {
    if (!state.active) return;
    Plot(x, y, static_cast<uint8_t>(color & MaxColor()));
    MarkChanged();
}

uint16_t GetPixel(int16_t x, int16_t y) {
    if (!OnScreen(x, y)) return 0;
    return state.pixels[static_cast<size_t>(y) * state.width + x];
}

void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!state.active) return;
    DrawLine({x1, y1}, {x2, y2});
    MarkChanged();
}

void MoveTo(int16_t x, int16_t y) {
    state.position = {x, y};
}

// The end is not wrapped to 16 bits, so a line that runs off the screen stays
// off it; the new position is kept in the 16-bit range the program can give.
void LineRel(int16_t dx, int16_t dy) {
    Point from = state.position;
    Point to = {from.x + dx, from.y + dy};
    if (state.active) {
        DrawLine(from, to);
        MarkChanged();
    }
    state.position = {std::clamp<int32_t>(to.x, INT16_MIN, INT16_MAX),
                      std::clamp<int32_t>(to.y, INT16_MIN, INT16_MAX)};
}

void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!state.active) return;
    DrawRectangle(x1, y1, x2, y2);
    MarkChanged();
}

void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!state.active) return;
    FillBar(x1, y1, x2, y2);
    MarkChanged();
}

// The front face is filled and outlined; a depth adds the receding right side
// and, with top, the receding top, drawn up and to the right.
void Bar3D(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t depth, bool top) {
    if (!state.active) return;
    int32_t left = std::min(x1, x2);
    int32_t right = std::max(x1, x2);
    int32_t upper = std::min(y1, y2);
    int32_t lower = std::max(y1, y2);
    FillBar(left, upper, right, lower);
    DrawRectangle(left, upper, right, lower);
    if (depth > 0) {
        int32_t d = depth;
        DrawLine({right, lower}, {right + d, lower - d});
        DrawLine({right + d, lower - d}, {right + d, upper - d});
        if (top) {
            DrawLine({left, upper}, {left + d, upper - d});
            DrawLine({left + d, upper - d}, {right + d, upper - d});
            DrawLine({right, upper}, {right + d, upper - d});
        }
    }
    MarkChanged();
}

void Circle(int16_t x, int16_t y, uint16_t radius) {
    if (!state.active) return;
    // The CGA screen's pixels are taller than wide; this keeps circles round.
    int64_t vertical = static_cast<int64_t>(radius) * 8333 / 10000;
    DrawEllipse({x, y}, radius, vertical);
    MarkChanged();
}

void OutTextXY(int16_t x, int16_t y, const std::string& text) {
    if (!state.active) return;
    int32_t n = static_cast<int32_t>(std::min(text.find('\0'), text.size()));
    Point origin = TextOrigin(x, y, n);
    for (int32_t i = 0; i < n; ++i) {
        DrawGlyph({origin.x + 8 * i, origin.y}, static_cast<uint8_t>(text[i]));
    }
    MarkChanged();
    if (n > 0) HostTextShown(origin.x, origin.y, text.substr(0, static_cast<size_t>(n)));
}

uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int32_t width = std::abs(x2 - x1) + 1;
    int32_t height = std::abs(y2 - y1) + 1;
    return static_cast<uint16_t>(ImageBytes(width, height, BitsPerPixel()));
}

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* bitmap) {
    int32_t left = std::min(x1, x2);
    int32_t top = std::min(y1, y2);
    int32_t width = std::abs(x2 - x1) + 1;
    int32_t height = std::abs(y2 - y1) + 1;
    int32_t bpp = BitsPerPixel();
    int32_t size = ImageBytes(width, height, bpp);
    if (size == 0) {
        state.result = grError;
        return;
    }
    auto* bytes = static_cast<uint8_t*>(bitmap);
    std::memset(bytes, 0, static_cast<size_t>(size));
    WriteWord(bytes, width);
    WriteWord(bytes + 2, height);
    bytes[4] = static_cast<uint8_t>(bpp);
    for (int32_t row = 0; row < height; ++row) {
        uint8_t* out =
            bytes + kImageHeaderSize + static_cast<std::ptrdiff_t>(row) * RowBytes(width, bpp);
        for (int32_t column = 0; column < width; ++column) {
            int32_t sx = left + column;
            int32_t sy = top + row;
            uint8_t color =
                OnScreen(sx, sy) ? state.pixels[static_cast<size_t>(sy) * state.width + sx] : 0;
            StorePixel(out, column, bpp, color);
        }
    }
}

void PutImage(int16_t x, int16_t y, const void* bitmap, uint16_t op) {
    if (!state.active || bitmap == nullptr) return;
    const auto* bytes = static_cast<const uint8_t*>(bitmap);
    int32_t width = ReadWord(bytes);
    int32_t height = ReadWord(bytes + 2);
    int32_t bpp = bytes[4];
    // Only what GetImage can have stored in this mode is trusted.
    if (bpp != BitsPerPixel() || width == 0 || height == 0 || ImageBytes(width, height, bpp) == 0) {
        state.result = grError;
        return;
    }
    if (x < 0 || y < 0 || x + width > state.width) return;
    int32_t rows = std::min(height, state.height - y);
    for (int32_t row = 0; row < rows; ++row) {
        const uint8_t* in =
            bytes + kImageHeaderSize + static_cast<std::ptrdiff_t>(row) * RowBytes(width, bpp);
        uint8_t* out = &state.pixels[static_cast<size_t>(y + row) * state.width + x];
        for (int32_t column = 0; column < width; ++column) {
            out[column] = Combine(out[column], LoadPixel(in, column, bpp), op);
        }
    }
    MarkChanged();
}

// ---- The emulated machine's side

void SetEmulatedMode(const GraphicsMode& mode) {
    Expect(mode.width > 0 && mode.height > 0, "the emulated screen needs a positive size");
    Expect(mode.colors == 4 || mode.colors == 16 || mode.colors == 256,
           "the emulated screen has 4, 16 or 256 colours");
    state.emulated = mode;
}

bool GraphicsActive() {
    return state.active;
}

FrameView CurrentFrame() {
    if (!state.active) return {};
    return {state.width, state.height, state.colors, state.pixels.data()};
}

void PresentFrame(bool force) {
    if (!state.active || !(state.changed || force)) return;
    HostShowFrame(state.pixels.data(), state.width, state.height, DisplayPalette(state.colors),
                  state.colors);
    state.changed = false;
}

void ResetGraphics() {
    GraphicsMode emulated = state.emulated;
    state = GraphicsState{};
    state.emulated = emulated;
}
