// The sdl host's window: opens it, shows frames in it and keeps the picture
// right through resizes and full screen.
//
// The picture fills the largest 4:3 rectangle of the window, sharp at any
// size (see scaling.h). It is made on the CPU at the window's resolution in
// the window's surface, and only the rectangles that changed are pushed to
// the screen. On X11 the surface is the X server's own image, filled without
// any GPU work: where OpenGL runs in software (virtual machines, remote
// desktops, no GPU driver), drawing a textured picture the size of the
// window costs several milliseconds a frame, and a scaled draw through a
// render target twice that; pushing a cursor's two rectangles costs almost
// nothing on any machine.
//
// Elsewhere (Wayland) SDL2's window surface is a texture at the window's size
// in desktop units, uploaded whole at every update: blurred by the
// compositor on a HiDPI output, and a full-window upload for a cursor's
// move. There the picture is made on a canvas at the renderer's output size
// (the physical pixels) and only the changed rectangles go into a texture of
// that size; the texture is then drawn and presented whole, as SDL's
// renderer presents only whole frames (the compositor is told the whole
// window changed: SDL2 offers no way to say less).
//
// The window opens at a whole multiple of the picture sized for the screen
// it opens on (OpeningPlace in scaling.h). On a HiDPI output (Wayland at
// scale 2) the window asks for the output's pixels: the surface is then
// larger than the window's size in desktop units, and the picture is made at
// the physical resolution, every emulated pixel's edges soft by at most one
// physical pixel as at scale 1. The pointer arrives in desktop units and is
// scaled to the surface's pixels before it is mapped to the framebuffer.
//
// Frames are paced to one every kFrameMs: a frame that comes sooner is held
// back and shown when it is due (the event wait calls DisplayPresentIfDue) or
// at HostFlushDisplay.
//
// Relies on SDL2's video and window surface, and on real display drivers only: SDL
// would quietly fall back to an invisible off-screen driver, and a program
// that draws into nothing must instead report that it found no display. A
// driver is tried only where its session variable says a display exists, so
// that a machine without one fails quietly. SDL_VIDEODRIVER, when set, wins.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/host.h"
#include "host/picture.h"
#include "host/scaling.h"
#include "host/sdl/desktop.h"
#include "host/sdl/display.h"
#include "host/sdl/latency.h"
#include "host/sdl/signals.h"
#include "host/sdl/window_options.h"

namespace {

constexpr uint64_t kFrameMs = 8;

struct RealDriver {
    const char* name;
    const char* sessionVariable;  // set where such a display exists
};
const RealDriver kRealDrivers[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};

struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;    // the window's; SDL owns it
    SDL_Surface* canvas = nullptr;     // where the window's takes other pixels, or the renderer's
    SDL_Renderer* renderer = nullptr;  // where the window surface is not the server's
    SDL_Texture* texture = nullptr;
    int surfaceW = 0;
    int surfaceH = 0;
    PictureRect picture;
    std::vector<AxisSample> xs;  // the picture's columns and rows in the framebuffer
    std::vector<AxisSample> ys;
    int frameW = 0;
    int frameH = 0;
    std::vector<uint32_t> kept;  // the last frame, 0xAARRGGBB
    std::vector<ChangedRect> changed;
    std::vector<SDL_Rect> dirty;  // drawn in the surface, not yet on the screen
    bool haveFrame = false;
    bool redrawAll = true;
    bool pending = false;
    uint64_t lastPresentMs = 0;
    bool pointerHidden = false;
};

DisplayState state;

bool StartVideo() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    PrepareDesktop();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (const RealDriver& driver : kRealDrivers) {
        const char* session = SDL_getenv(driver.sessionVariable);
        if (!session || !*session) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.name);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
}

WindowPlace UsableArea() {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        SDL_GetDisplayBounds(0, &usable);
    }
    return {usable.x, usable.y, usable.w, usable.h};
}

// The window's frame once the window manager has said; the assumed one until
// then.
Decorations WindowFrame(SDL_Window* window) {
    Decorations d;
    if (SDL_GetWindowBordersSize(window, &d.top, &d.left, &d.bottom, &d.right) == 0) return d;
    return kAssumedDecorations;
}

// Full screen at open is the desktop's own mode, as Alt+Enter gives it.
uint32_t OpeningFlags() {
    return WindowOpensFullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
}

// Where the window opens (see OpeningPlace). Where the window manager tells,
// once the window is shown, a frame larger than the one assumed, the window
// is placed again with it.
SDL_Window* OpenWindow(int width, int height) {
    const WindowPlace usable = UsableArea();
    const int pictureH = std::max(width * 3 / 4, height);
    const WindowPlace place = OpeningPlace(usable, kAssumedDecorations, width, pictureH);
    SDL_Window* window = SDL_CreateWindow(
        "Brindlewick", place.x, place.y, place.w, place.h,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | OpeningFlags());
    if (!window) return nullptr;
    // The icon and the smallest size go with the window from its first
    // appearance.
    GiveWindowIcon(window);
    // Below one screen pixel per emulated pixel, pixels would be dropped.
    SDL_SetWindowMinimumSize(window, width, pictureH);
    SDL_ShowWindow(window);
    const WindowPlace framed = OpeningPlace(usable, WindowFrame(window), width, pictureH);
    if (framed.w < place.w) {
        SDL_SetWindowSize(window, framed.w, framed.h);
        SDL_SetWindowPosition(window, framed.x, framed.y);
    }
    return window;
}

bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "x11") == 0;
}

// X11's own window surface, not SDL's texture stand-in for it. Elsewhere a
// renderer of our own, drawing at the output's pixels; the window surface
// where there is none.
void ChoosePresenter() {
    if (OnX11()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return;
    }
    state.renderer = SDL_CreateRenderer(state.window, -1, 0);
}

// The canvas and the texture at the renderer's output size.
bool TakeRendererCanvas() {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(state.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (state.canvas && state.texture && w == state.surfaceW && h == state.surfaceH) return true;
    if (state.canvas) SDL_FreeSurface(state.canvas);
    if (state.texture) SDL_DestroyTexture(state.texture);
    state.canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    state.texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_RGB888,
                                      SDL_TEXTUREACCESS_STREAMING, w, h);
    state.surfaceW = w;
    state.surfaceH = h;
    state.redrawAll = true;
    return state.canvas && state.texture;
}

void PresentThroughRenderer() {
    if (state.dirty.empty()) return;
    const SDL_Surface* canvas = state.canvas;
    for (const SDL_Rect& r : state.dirty) {
        SDL_Rect clipped;
        const SDL_Rect all{0, 0, canvas->w, canvas->h};
        if (!SDL_IntersectRect(&r, &all, &clipped)) continue;
        const auto* pixels = static_cast<const uint8_t*>(canvas->pixels) +
                             static_cast<std::ptrdiff_t>(clipped.y) * canvas->pitch +
                             static_cast<std::ptrdiff_t>(clipped.x) * 4;
        SDL_UpdateTexture(state.texture, &clipped, pixels, canvas->pitch);
    }
    SDL_RenderCopy(state.renderer, state.texture, nullptr, nullptr);
    SDL_RenderPresent(state.renderer);
}

// The picture is made as 32-bit 0x..RRGGBB pixels: X11's 24-bit visuals and
// SDL's texture stand-in take those. Another window surface (a 16-bit
// display) gets the picture drawn on a canvas and converted.
bool SurfaceTakesPicture(const SDL_Surface* surface) {
    const uint32_t f = surface->format->format;
    return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
}

bool NewSurface(SDL_Surface* surface) {
    state.surface = surface;
    state.surfaceW = surface->w;
    state.surfaceH = surface->h;
    state.redrawAll = true;
    if (state.canvas) SDL_FreeSurface(state.canvas);
    state.canvas = nullptr;
    if (SurfaceTakesPicture(surface)) return true;
    state.canvas =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
    return state.canvas != nullptr;
}

SDL_Surface* Target() {
    return state.canvas ? state.canvas : state.surface;
}

// The window's surface, after a resize or a change to full screen a new one
// at the new size; everything is drawn again on a new one.
bool TakeWindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(state.window);
    if (!surface) return false;
    if (surface != state.surface || surface->w != state.surfaceW || surface->h != state.surfaceH ||
        (!state.canvas && !SurfaceTakesPicture(surface))) {
        if (!NewSurface(surface)) return false;
    }
    return true;
}

bool TakeSurface() {
    if (!(state.renderer ? TakeRendererCanvas() : TakeWindowSurface())) return false;
    if (!state.redrawAll) return true;
    state.picture = FitPicture(state.surfaceW, state.surfaceH);
    const bool smooth = SmoothScaling(state.picture, state.frameW, state.frameH);
    MapAxis(state.picture.w, state.frameW, smooth, state.xs);
    MapAxis(state.picture.h, state.frameH, smooth, state.ys);
    return true;
}

void MarkDirty(const SDL_Rect& r) {
    state.dirty.push_back(r);
    if (state.dirty.size() <= kMostRects) return;
    SDL_Rect all = state.dirty.front();
    for (const SDL_Rect& d : state.dirty) SDL_UnionRect(&all, &d, &all);
    state.dirty.assign(1, all);
}

// Draws the picture pixels that show framebuffer rectangle r.
void DrawChange(const ChangedRect& r) {
    ChangedRect area;
    AffectedRange(state.xs, r.left, r.right, area.left, area.right);
    AffectedRange(state.ys, r.top, r.bottom, area.top, area.bottom);
    if (area.left >= area.right || area.top >= area.bottom) return;
    SDL_Surface* target = Target();
    auto* picture = static_cast<uint8_t*>(target->pixels) +
                    static_cast<std::ptrdiff_t>(state.picture.y) * target->pitch +
                    static_cast<std::ptrdiff_t>(state.picture.x) * 4;
    DrawScaled(state.kept.data(), state.frameW, state.xs, state.ys, area, picture, target->pitch);
    MarkDirty({state.picture.x + area.left, state.picture.y + area.top, area.right - area.left,
               area.bottom - area.top});
}

void DrawAll() {
    SDL_FillRect(Target(), nullptr, SDL_MapRGB(Target()->format, 0, 0, 0));
    state.dirty.clear();
    if (state.haveFrame) DrawChange({0, 0, state.frameW, state.frameH});
    state.dirty.assign(1, SDL_Rect{0, 0, state.surfaceW, state.surfaceH});
    state.redrawAll = false;
}

void Present() {
    if (TakeSurface()) {
        if (state.redrawAll) DrawAll();
        if (state.renderer) {
            PresentThroughRenderer();
        } else if (state.canvas) {
            for (const SDL_Rect& r : state.dirty) {
                SDL_Rect at = r;  // the blit clips its destination rectangle
                SDL_BlitSurface(state.canvas, &r, state.surface, &at);
            }
        }
        if (!state.renderer && !state.dirty.empty()) {
            SDL_UpdateWindowSurfaceRects(state.window, state.dirty.data(),
                                         static_cast<int>(state.dirty.size()));
        }
    }
    state.dirty.clear();
    state.pending = false;
    state.lastPresentMs = HostMilliseconds();
    LatencyPresented();
}

void SetFrameSize(int width, int height) {
    state.frameW = width;
    state.frameH = height;
    // No opaque pixel matches 0: the first frame counts as changed everywhere.
    state.kept.assign(static_cast<size_t>(width) * height, 0);
    state.haveFrame = false;
    state.redrawAll = true;
}

void TakeFrame(const uint8_t* pixels, int width, int height, const uint32_t* palette, int colors) {
    if (width != state.frameW || height != state.frameH) SetFrameSize(width, height);
    TakeChanges(pixels, palette, colors, width, height, state.kept.data(), state.changed);
    state.haveFrame = true;
    if (!TakeSurface() || state.redrawAll) return;  // the present draws it all
    for (const ChangedRect& r : state.changed) DrawChange(r);
}

void DestroyAll() {
    if (state.canvas) SDL_FreeSurface(state.canvas);
    if (state.texture) SDL_DestroyTexture(state.texture);
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    if (state.window) SDL_DestroyWindow(state.window);
    state = DisplayState{};
}

}  // namespace

bool HostOpenDisplay(int width, int height) {
    InstallSignalHandlers();
    if (state.window) HostCloseDisplay();
    if (width <= 0 || height <= 0 || !StartVideo()) return false;
    state.window = OpenWindow(width, height);
    if (state.window) {
        ChoosePresenter();
        SetFrameSize(width, height);
    }
    if (!state.window || !TakeSurface()) {
        HostCloseDisplay();
        return false;
    }
    SDL_StartTextInput();
    LatencyOpen();
    Present();
    return true;
}

void HostCloseDisplay() {
    const bool videoStarted = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    DestroyAll();
    LatencyClose();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HostShowFrame(const uint8_t* pixels, int width, int height, const uint32_t* palette,
                   int colors) {
    if (!state.window || !pixels || width <= 0 || height <= 0) return;
    TakeFrame(pixels, width, height, palette, colors);
    LatencyFrameReady();
    state.pending = true;
    DisplayPresentIfDue();
}

void HostFlushDisplay() {
    if (state.window && state.pending) Present();
}

bool DisplayIsOpen() {
    return state.window != nullptr;
}

uint32_t DisplayWindowId() {
    return state.window ? SDL_GetWindowID(state.window) : 0;
}

void DisplayPointerToFrame(int windowX, int windowY, int& frameX, int& frameY) {
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(state.window, &ww, &wh);
    const int ow = std::max(state.surfaceW, 1);
    const int oh = std::max(state.surfaceH, 1);
    const PictureRect r = FitPicture(ow, oh);
    const int outX = static_cast<int>(static_cast<long>(windowX) * ow / std::max(ww, 1));
    const int outY = static_cast<int>(static_cast<long>(windowY) * oh / std::max(wh, 1));
    frameX = WindowToFrame(outX, r.x, r.w, state.frameW);
    frameY = WindowToFrame(outY, r.y, r.h, state.frameH);
}

void DisplayTrackPointer(int windowX, int windowY) {
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(state.window, &ww, &wh);
    const PictureRect r = FitPicture(ww, wh);
    const bool over =
        windowX >= r.x && windowX < r.x + r.w && windowY >= r.y && windowY < r.y + r.h;
    if (over == state.pointerHidden) return;
    SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
    state.pointerHidden = over;
}

void DisplayToggleFullScreen() {
    if (!state.window) return;
    const bool full = (SDL_GetWindowFlags(state.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(state.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    DisplayRedraw();
}

void DisplayRedraw() {
    if (!state.window) return;
    state.redrawAll = true;
    Present();
}

int DisplayMsUntilDue() {
    if (!state.window || !state.pending) return -1;
    const uint64_t since = HostMilliseconds() - state.lastPresentMs;
    return since >= kFrameMs ? 0 : static_cast<int>(kFrameMs - since);
}

void DisplayPresentIfDue() {
    if (DisplayMsUntilDue() == 0) Present();
}
