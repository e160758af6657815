// The sdl host's window: opens it, shows frames in it and keeps the picture
// right through resizes and full screen.
//
// The framebuffer goes into a streaming texture, one ARGB pixel per palette
// number. The picture fills the largest 4:3 rectangle of the window. To stay
// sharp at any size it is first blown up by whole multiples with nearest
// sampling into a target texture, and only that is scaled the last bit with
// linear filtering: edges soften by at most one screen pixel, and the centre
// of every emulated pixel keeps its exact palette colour. Below a multiple of
// two in either direction, nearest sampling alone does the job.
//
// Frames are paced to one every kFrameMs: a frame that comes sooner is held
// back and shown when it is due (the event wait calls DisplayPresentIfDue) or
// at HostFlushDisplay.
//
// Relies on SDL2's video and renderer, and on real display drivers only: SDL
// would quietly fall back to an invisible off-screen driver, and a program
// that draws into nothing must instead report that it found no display. A
// driver is tried only where its session variable says a display exists, so
// that a machine without one fails quietly. SDL_VIDEODRIVER, when set, wins.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/host/host.h"
#include "platform/host/picture.h"
#include "platform/host/sdl/display.h"
#include "platform/host/sdl/latency.h"
#include "platform/host/sdl/signals.h"

namespace {

constexpr int16_t kNoDisplay = -2;
constexpr uint64_t kFrameMs = 8;
constexpr int kPreferredScale = 3;  // 320 x 200 opens as 960 x 720

struct RealDriver {
    const char* name;
    const char* sessionVariable;  // set where such a display exists
};
const RealDriver kRealDrivers[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};

struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;    // the framebuffer, one texel a pixel
    SDL_Texture* blownUp = nullptr;  // the framebuffer at whole multiples
    int frameW = 0;
    int frameH = 0;
    int blownUpW = 0;
    int blownUpH = 0;
    bool haveFrame = false;
    bool pending = false;
    uint64_t lastPresentMs = 0;
    bool pointerHidden = false;
};

DisplayState g;

bool StartVideo() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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

// The largest whole multiple (up to kPreferredScale) of the 4:3 picture that
// fits on the desktop.
void InitialWindowSize(int width, int height, int& w, int& h) {
    const int pictureH = width * 3 / 4;
    SDL_Rect usable{0, 0, width * kPreferredScale, pictureH * kPreferredScale};
    SDL_GetDisplayUsableBounds(0, &usable);
    int scale = kPreferredScale;
    while (scale > 1 && (width * scale > usable.w || pictureH * scale > usable.h)) --scale;
    w = width * scale;
    h = std::max(pictureH, height) * scale;
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

bool CreateFrameTexture(int width, int height) {
    if (g.frame) SDL_DestroyTexture(g.frame);
    g.frame = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    if (!g.frame) return false;
    SDL_SetTextureScaleMode(g.frame, SDL_ScaleModeNearest);
    g.frameW = width;
    g.frameH = height;
    return true;
}

bool EnsureBlownUp(int w, int h) {
    if (g.blownUp && g.blownUpW == w && g.blownUpH == h) return true;
    if (g.blownUp) SDL_DestroyTexture(g.blownUp);
    g.blownUp =
        SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    g.blownUpW = g.blownUp ? w : 0;
    g.blownUpH = g.blownUp ? h : 0;
    if (g.blownUp) SDL_SetTextureScaleMode(g.blownUp, SDL_ScaleModeLinear);
    return g.blownUp != nullptr;
}

PictureRect CurrentPicture() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(g.renderer, &w, &h);
    return FitPicture(w, h);
}

void DrawPicture(const PictureRect& r) {
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    const int kx = std::max(1, r.w / g.frameW);
    const int ky = std::max(1, r.h / g.frameH);
    const bool exact = r.w == g.frameW * kx && r.h == g.frameH * ky;
    if (kx >= 2 && ky >= 2 && !exact && EnsureBlownUp(g.frameW * kx, g.frameH * ky)) {
        SDL_SetRenderTarget(g.renderer, g.blownUp);
        SDL_RenderCopy(g.renderer, g.frame, nullptr, nullptr);
        SDL_SetRenderTarget(g.renderer, nullptr);
        SDL_RenderCopy(g.renderer, g.blownUp, nullptr, &dst);
    } else {
        SDL_RenderCopy(g.renderer, g.frame, nullptr, &dst);
    }
}

void Present() {
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    if (g.haveFrame) DrawPicture(CurrentPicture());
    SDL_RenderPresent(g.renderer);
    g.pending = false;
    g.lastPresentMs = HostMilliseconds();
    LatencyPresented();
}

void CopyFrame(const uint8_t* pixels, const uint32_t* palette, int colors) {
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(g.frame, nullptr, &texels, &pitch) != 0) return;
    for (int y = 0; y < g.frameH; ++y) {
        const uint8_t* from = pixels + static_cast<size_t>(y) * g.frameW;
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) +
                                               static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < g.frameW; ++x) {
            to[x] = 0xFF000000u | (from[x] < colors ? palette[from[x]] & 0xFFFFFFu : 0u);
        }
    }
    SDL_UnlockTexture(g.frame);
    g.haveFrame = true;
}

void DestroyAll() {
    if (g.blownUp) SDL_DestroyTexture(g.blownUp);
    if (g.frame) SDL_DestroyTexture(g.frame);
    if (g.renderer) SDL_DestroyRenderer(g.renderer);
    if (g.window) SDL_DestroyWindow(g.window);
    g = DisplayState{};
}

}  // namespace

int16_t HostOpenDisplay(int width, int height) {
    InstallSignalHandlers();
    if (g.window) HostCloseDisplay();
    if (width <= 0 || height <= 0 || !StartVideo()) return kNoDisplay;
    int w = 0;
    int h = 0;
    InitialWindowSize(width, height, w, h);
    g.window = SDL_CreateWindow("Brindlewick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE);
    if (g.window) {
        // Below one screen pixel per emulated pixel, pixels would be dropped.
        SDL_SetWindowMinimumSize(g.window, width, std::max(width * 3 / 4, height));
        g.renderer = CreateRenderer(g.window);
    }
    if (!g.renderer || !CreateFrameTexture(width, height)) {
        HostCloseDisplay();
        return kNoDisplay;
    }
    SDL_StartTextInput();
    LatencyOpen();
    Present();
    return 0;
}

void HostCloseDisplay() {
    const bool videoStarted = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    DestroyAll();
    LatencyClose();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HostShowFrame(const uint8_t* pixels, int width, int height, const uint32_t* palette,
                   int colors) {
    if (!g.window || !pixels || width <= 0 || height <= 0) return;
    if ((width != g.frameW || height != g.frameH) && !CreateFrameTexture(width, height)) return;
    CopyFrame(pixels, palette, colors);
    LatencyFrameReady();
    g.pending = true;
    DisplayPresentIfDue();
}

void HostFlushDisplay() {
    if (g.window && g.pending) Present();
}

bool DisplayIsOpen() {
    return g.window != nullptr;
}

uint32_t DisplayWindowId() {
    return g.window ? SDL_GetWindowID(g.window) : 0;
}

void DisplayPointerToFrame(int windowX, int windowY, int& frameX, int& frameY) {
    int ww = 1;
    int wh = 1;
    int ow = 1;
    int oh = 1;
    SDL_GetWindowSize(g.window, &ww, &wh);
    SDL_GetRendererOutputSize(g.renderer, &ow, &oh);
    const PictureRect r = FitPicture(ow, oh);
    const int outX = static_cast<int>(static_cast<long>(windowX) * ow / std::max(ww, 1));
    const int outY = static_cast<int>(static_cast<long>(windowY) * oh / std::max(wh, 1));
    frameX = WindowToFrame(outX, r.x, r.w, g.frameW);
    frameY = WindowToFrame(outY, r.y, r.h, g.frameH);
}

void DisplayTrackPointer(int windowX, int windowY) {
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(g.window, &ww, &wh);
    const PictureRect r = FitPicture(ww, wh);
    const bool over =
        windowX >= r.x && windowX < r.x + r.w && windowY >= r.y && windowY < r.y + r.h;
    if (over == g.pointerHidden) return;
    SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
    g.pointerHidden = over;
}

void DisplayToggleFullScreen() {
    if (!g.window) return;
    const bool full = (SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(g.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Present();
}

void DisplayRedraw() {
    if (g.window) Present();
}

int DisplayMsUntilDue() {
    if (!g.window || !g.pending) return -1;
    const uint64_t since = HostMilliseconds() - g.lastPresentMs;
    return since >= kFrameMs ? 0 : static_cast<int>(kFrameMs - since);
}

void DisplayPresentIfDue() {
    if (DisplayMsUntilDue() == 0) Present();
}
