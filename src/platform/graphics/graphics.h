// The graphics layer: the BGI-style drawing operations the program calls,
// working on a plain indexed framebuffer (one byte a pixel).
//
// The program runs in CGA mode CGAC2, 320 x 200 in four colours. The mode that
// InitGraph actually opens is a setting of the emulated machine, so tests can
// run the same code on wider screens and larger palettes (SetEmulatedMode).
// Every primitive clips to the framebuffer: nothing is ever written outside it,
// whatever the coordinates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/messages.h"

// Graphics result codes, as GraphResult reports them.
constexpr int16_t grOk = 0;
constexpr int16_t grNoInitGraph = -1;
constexpr int16_t grNotDetected = -2;
constexpr int16_t grFileNotFound = -3;
constexpr int16_t grInvalidDriver = -4;
constexpr int16_t grNoLoadMem = -5;
constexpr int16_t grInvalidMode = -10;
constexpr int16_t grError = -11;

constexpr int16_t CGA = 1;
constexpr int16_t CGAC2 = 2;

// The graphics library's own names for its numbers, kept as the program's
// calls spell them.
constexpr uint16_t EmptyFill = 0;
constexpr uint16_t SolidFill = 1;
constexpr uint16_t InterleaveFill = 9;
constexpr uint16_t DefaultFont = 0;

// PutImage operations: how each image pixel combines with the screen's.
constexpr uint16_t NormalPut = 0;
constexpr uint16_t XORPut = 1;
constexpr uint16_t OrPut = 2;
constexpr uint16_t AndPut = 3;
constexpr uint16_t NotPut = 4;

// SetTextJustify values: horizontal LeftText, CenterText, RightText;
// vertical BottomText, CenterText, TopText.
constexpr uint16_t LeftText = 0;
constexpr uint16_t CenterText = 1;
constexpr uint16_t RightText = 2;
constexpr uint16_t BottomText = 0;
constexpr uint16_t TopText = 2;

struct TextSettingsType {
    uint16_t font;
    uint16_t direction;
    uint16_t charSize;
    uint16_t horiz;
    uint16_t vert;
};

// The built-in CGA driver image that the program registers from memory.
const void* CgaDriverImage();

int16_t RegisterBGIdriver(const void* driver);
void InitGraph(int16_t& driver, int16_t& mode, const std::string& path);
int16_t GraphResult();
void CloseGraph();

int16_t GetMaxX();
int16_t GetMaxY();
uint16_t GetMaxColor();

void SetColor(uint16_t color);
uint16_t GetColor();
void SetFillStyle(uint16_t pattern, uint16_t color);
void SetTextJustify(uint16_t horiz, uint16_t vert);
void GetTextSettings(TextSettingsType& settings);

void PutPixel(int16_t x, int16_t y, uint16_t color);
uint16_t GetPixel(int16_t x, int16_t y);
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void MoveTo(int16_t x, int16_t y);
void LineRel(int16_t dx, int16_t dy);
void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void Bar3D(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t depth, bool top);
void Circle(int16_t x, int16_t y, uint16_t radius);
void OutTextXY(int16_t x, int16_t y, const std::string& text);

uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* bitmap);
void PutImage(int16_t x, int16_t y, const void* bitmap, uint16_t op);

// ---- The emulated machine's side: configuration and inspection, for the
// ---- hosts, the program-end path and the tests. The program never calls these.

struct GraphicsMode {
    int16_t width = 320;
    int16_t height = 200;
    uint16_t colors = 4;  // 4, 16 or 256
};

// The mode that InitGraph(CGA, CGAC2) opens. Kept until changed.
void SetEmulatedMode(const GraphicsMode& mode);

// A read-only view of the screen. Valid while graphics is active.
struct FrameView {
    int width = 0;
    int height = 0;
    uint16_t colors = 0;
    const uint8_t* pixels = nullptr;  // width * height palette numbers, row by row
};
bool GraphicsActive();
FrameView CurrentFrame();

// Shows the frame on the host when it changed since the last time (force:
// even when it did not). Called by the input and timing services.
void PresentFrame(bool force = false);

// Back to the state of a machine that never started graphics. The emulated
// mode is kept. The host is not told: it has its own reset.
void ResetGraphics();
