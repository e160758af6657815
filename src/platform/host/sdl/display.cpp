// The sdl host's window: opens it, shows frames in it and keeps the picture
// right through resizes and full screen.
//
// The picture fills the largest 4:3 rectangle of the window. To stay sharp at
// any size, the framebuffer is blown up by whole multiples on the CPU into a
// streaming texture (see blow_up.h), and that is drawn with one linear-filtered
// copy: edges soften by at most one screen pixel, and the centre of every
// emulated pixel keeps its exact palette colour. Below a multiple of two in
// either direction, the framebuffer goes in as it is and is drawn with
// nearest sampling. One textured draw per frame matters where OpenGL runs in
// software (virtual machines, remote desktops): a second pass through a
// render target there costs more than everything else together. Only the
// rectangles that changed since the last frame are blown up and uploaded.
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
#include <vector>

#include "platform/host/host.h"
#include "platform/host/sdl/blow_up.h"
#include "platform/host/sdl/display.h"
#include "platform/host/sdl/latency.h"
#include "platform/host/sdl/picture.h"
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
    SDL_Texture* picture = nullptr;  // the framebuffer blown up by `scale`
    BlowUpScale scale;
    int frameW = 0;
    int frameH = 0;
    std::vector<uint32_t> kept;  // the last frame, 0xAARRGGBB
    std::vector<ChangedRect> changed;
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
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

PictureRect CurrentPicture() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(g.renderer, &w, &h);
    return FitPicture(w, h);
}

bool CreatePictureTexture(const BlowUpScale& scale) {
    if (g.picture) SDL_DestroyTexture(g.picture);
    g.picture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  g.frameW * scale.kx, g.frameH * scale.ky);
    if (!g.picture) return false;
    SDL_SetTextureScaleMode(g.picture, scale.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    g.scale = scale;
    return true;
}

void Upload(const ChangedRect& r) {
    const SDL_Rect at{r.left * g.scale.kx, r.top * g.scale.ky, (r.right - r.left) * g.scale.kx,
                      (r.bottom - r.top) * g.scale.ky};
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(g.picture, &at, &texels, &pitch) != 0) return;
    BlowUp(g.kept.data(), g.frameW, r, g.scale.kx, g.scale.ky, static_cast<uint8_t*>(texels),
           pitch);
    SDL_UnlockTexture(g.picture);
}

// Makes the texture fit the window's present size. A new texture gets the
// whole frame; a too large one (beyond the renderer's limits) falls back to
// the framebuffer as it is.
bool FitTexture() {
    BlowUpScale scale = ScaleFor(CurrentPicture(), g.frameW, g.frameH);
    if (g.picture && scale == g.scale) return true;
    if (!CreatePictureTexture(scale) && !CreatePictureTexture(scale = BlowUpScale{})) return false;
    if (g.haveFrame) Upload({0, 0, g.frameW, g.frameH});
    return true;
}

void Present() {
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    if (g.haveFrame && FitTexture()) {
        const PictureRect r = CurrentPicture();
        const SDL_Rect dst{r.x, r.y, r.w, r.h};
        SDL_RenderCopy(g.renderer, g.picture, nullptr, &dst);
    }
    SDL_RenderPresent(g.renderer);
    g.pending = false;
    g.lastPresentMs = HostMilliseconds();
    LatencyPresented();
}

void SetFrameSize(int width, int height) {
    g.frameW = width;
    g.frameH = height;
    // No opaque pixel matches 0: the first frame counts as changed everywhere.
    g.kept.assign(static_cast<size_t>(width) * height, 0);
    g.haveFrame = false;
    if (g.picture) SDL_DestroyTexture(g.picture);
    g.picture = nullptr;
}

void TakeFrame(const uint8_t* pixels, int width, int height, const uint32_t* palette, int colors) {
    if (width != g.frameW || height != g.frameH) SetFrameSize(width, height);
    TakeChanges(pixels, palette, colors, width, height, g.kept.data(), g.changed);
    g.haveFrame = true;
    if (!FitTexture()) return;
    for (const ChangedRect& r : g.changed) Upload(r);
}

void DestroyAll() {
    if (g.picture) SDL_DestroyTexture(g.picture);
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
    if (g.renderer) SetFrameSize(width, height);
    if (!g.renderer || !FitTexture()) {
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
    TakeFrame(pixels, width, height, palette, colors);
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
