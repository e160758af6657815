// Draws the screen a real-window test expects, as a PNG for compare_window:
// a starting picture (black, or a PNG such as a golden image), then texts and
// bars drawn with the program's own graphics library and font on the script
// host, then the software cursor laid over it from the reference pictures
// below, drawn the way a person sees the three shapes.
//
// Usage: expect_screen OUT.png STEP...
//   --background FILE.png           start from this 320x200 picture
//   --text X Y COLOR TEXT           left and bottom justified, as the program writes
//   --bar X1 Y1 X2 Y2 COLOR         a solid bar, corners included
//   --cursor SHAPE X Y              cursor shape 1, 2 or 3 with its corner at (X, Y)
// Colours are palette numbers of the four-colour screen. Exits 0, or 2 with a
// message on bad arguments or files.
#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/palette.h"
#include "support/cursor_reference.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kColors = 4;

using cursor_reference::kCursorPictures;
using cursor_reference::Picture;

// On the four-colour screen only the low two bits of a colour number count.
int LegendColor(char legend) {
    const int color = cursor_reference::LegendColor(legend);
    return color < 0 ? -1 : color % kColors;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "expect_screen: %s\n", message.c_str());
    std::exit(2);
}

int16_t Coordinate(const char* text) {
    return static_cast<int16_t>(std::atoi(text));
}

// The palette number whose display colour is rgb; the picture must use the
// four-colour screen's colours only.
uint16_t PaletteNumber(uint32_t rgb) {
    const uint32_t* palette = DisplayPalette(kColors);
    for (uint16_t i = 0; i < kColors; ++i) {
        if (palette[i] == rgb) return i;
    }
    char text[64];
    std::snprintf(text, sizeof text, "colour #%06X is not on the four-colour screen", rgb);
    Fail(text);
}

void DrawBackground(const char* path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) Fail(std::string("cannot read ") + path);
    png.format = PNG_FORMAT_RGB;
    if (png.width != kWidth || png.height != kHeight) Fail(std::string(path) + " is not 320x200");
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        Fail(std::string("cannot decode ") + path);
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
            const uint32_t colour = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), PaletteNumber(colour));
        }
    }
}

void DrawCursor(int shape, int16_t x, int16_t y) {
    if (shape < 1 || shape > 3) Fail("cursor shapes are 1, 2 and 3");
    const Picture& picture = kCursorPictures[static_cast<size_t>(shape - 1)];
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 12; ++column) {
            const int color =
                LegendColor(picture[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            if (color < 0) continue;
            PutPixel(static_cast<int16_t>(x + column), static_cast<int16_t>(y + row),
                     static_cast<uint16_t>(color));
        }
    }
}

bool WriteFrame(const char* path) {
    const FrameView frame = CurrentFrame();
    const uint32_t* palette = DisplayPalette(frame.colors);
    std::vector<uint8_t> rgb;
    for (int i = 0; i < frame.width * frame.height; ++i) {
        const uint32_t colour = palette[frame.pixels[i]];
        rgb.push_back(static_cast<uint8_t>(colour >> 16));
        rgb.push_back(static_cast<uint8_t>(colour >> 8));
        rgb.push_back(static_cast<uint8_t>(colour));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(frame.width);
    png.height = static_cast<png_uint_32>(frame.height);
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, path, 0, rgb.data(), 0, nullptr) != 0;
}

// Steps that need the graphics library run at once; the cursor goes on last,
// over everything, as the program draws it after the screen it covers.
struct CursorStep {
    int shape;
    int16_t x, y;
};

void RunSteps(int argc, char** argv, std::vector<CursorStep>& cursors) {
    for (int i = 2; i < argc;) {
        const std::string step = argv[i];
        const int left = argc - i - 1;
        if (step == "--background" && left >= 1) {
            DrawBackground(argv[i + 1]);
            i += 2;
        } else if (step == "--text" && left >= 4) {
            SetColor(static_cast<uint16_t>(std::atoi(argv[i + 3])));
            OutTextXY(Coordinate(argv[i + 1]), Coordinate(argv[i + 2]), argv[i + 4]);
            i += 5;
        } else if (step == "--bar" && left >= 5) {
            SetFillStyle(SolidFill, static_cast<uint16_t>(std::atoi(argv[i + 5])));
            Bar(Coordinate(argv[i + 1]), Coordinate(argv[i + 2]), Coordinate(argv[i + 3]),
                Coordinate(argv[i + 4]));
            i += 6;
        } else if (step == "--cursor" && left >= 3) {
            cursors.push_back(
                {std::atoi(argv[i + 1]), Coordinate(argv[i + 2]), Coordinate(argv[i + 3])});
            i += 4;
        } else {
            Fail("bad step " + step);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s OUT.png [--background F] [--text X Y C T] [--bar X1 Y1 X2 Y2 C] "
                     "[--cursor S X Y]...\n",
                     argv[0]);
        return 2;
    }
    int16_t driver = CGA;
    int16_t mode = CGAC2;
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) Fail("the graphics library did not open the four-colour screen");
    SetTextJustify(LeftText, BottomText);
    std::vector<CursorStep> cursors;
    RunSteps(argc, argv, cursors);
    for (const CursorStep& c : cursors) DrawCursor(c.shape, c.x, c.y);
    if (!WriteFrame(argv[1])) Fail(std::string("cannot write ") + argv[1]);
    CloseGraph();
    return 0;
}
