// Checks a screenshot of the program's window against the framebuffer it
// should show: samples the window at the centre of every framebuffer pixel,
// through the same picture rectangle the sdl host draws into, and compares
// colours exactly. Also checks that the bars around the picture are black.
//
// Usage: compare_window EXPECTED.png SCREENSHOT.png [X Y W H]...
// EXPECTED is the framebuffer (any PNG; an indexed golden image is read
// through its palette), SCREENSHOT is the window's contents. Each X Y W H
// names a rectangle of framebuffer pixels left out of the comparison.
// Prints the first difference and exits 1, or exits 0.
//
// compare_window --sharp EXPECTED.png SCREENSHOT.png compares as above and
// also checks that every pixel of the picture is the one the sdl host draws
// at the screenshot's size, whose edges are soft by at most one pixel (see
// scaling.h): a picture enlarged by a compositor after the program drew it
// is not.
//
// compare_window --where FRAME_W FRAME_H WINDOW_W WINDOW_H X Y prints the
// window pixel at the centre of framebuffer pixel (X, Y), for pointing at it.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/picture.h"
#include "host/scaling.h"

namespace {

struct Image {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgb;

    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
};

struct Ignored {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool Holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

bool ReadPng(const char* path, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) {
        std::fprintf(stderr, "cannot read %s: %s\n", path, png.message);
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    image.w = static_cast<int>(png.width);
    image.h = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "cannot decode %s: %s\n", path, png.message);
        return false;
    }
    return true;
}

bool IsIgnored(const std::vector<Ignored>& ignored, int x, int y) {
    for (const Ignored& r : ignored) {
        if (r.Holds(x, y)) return true;
    }
    return false;
}

// The first framebuffer pixel whose centre shows another colour, or none.
bool ComparePicture(const Image& expected, const Image& shot, const std::vector<Ignored>& ignored) {
    const PictureRect r = FitPicture(shot.w, shot.h);
    for (int y = 0; y < expected.h; ++y) {
        const int wy = FrameCentreToWindow(y, r.y, r.h, expected.h);
        for (int x = 0; x < expected.w; ++x) {
            if (IsIgnored(ignored, x, y)) continue;
            const int wx = FrameCentreToWindow(x, r.x, r.w, expected.w);
            if (shot.At(wx, wy) == expected.At(x, y)) continue;
            std::printf(
                "first difference at framebuffer pixel (%d, %d), window pixel (%d, %d): "
                "expected #%06X, window shows #%06X\n",
                x, y, wx, wy, expected.At(x, y), shot.At(wx, wy));
            return false;
        }
    }
    std::printf("%dx%d framebuffer matches the %dx%d picture at (%d, %d) in a %dx%d window\n",
                expected.w, expected.h, r.w, r.h, r.x, r.y, shot.w, shot.h);
    return true;
}

bool CheckBars(const Image& shot) {
    const PictureRect r = FitPicture(shot.w, shot.h);
    const int probes[][2] = {{r.x - 1, r.y + r.h / 2},
                             {r.x + r.w, r.y + r.h / 2},
                             {r.x + r.w / 2, r.y - 1},
                             {r.x + r.w / 2, r.y + r.h}};
    for (const auto& p : probes) {
        if (p[0] < 0 || p[1] < 0 || p[0] >= shot.w || p[1] >= shot.h) continue;
        if (shot.At(p[0], p[1]) != 0) {
            std::printf("the bar beside the picture is not black at window pixel (%d, %d)\n", p[0],
                        p[1]);
            return false;
        }
    }
    return true;
}

// Every window pixel of the picture as the sdl host draws it from the
// expected framebuffer at the screenshot's size (scaling.h): a picture
// enlarged after it was drawn (by a compositor, from a buffer smaller than
// the output's pixels) has wider soft edges and differs.
bool CheckDrawnAtFullResolution(const Image& expected, const Image& shot) {
    std::vector<uint32_t> kept;
    for (int y = 0; y < expected.h; ++y) {
        for (int x = 0; x < expected.w; ++x) kept.push_back(0xFF000000u | expected.At(x, y));
    }
    const PictureRect r = FitPicture(shot.w, shot.h);
    const bool smooth = SmoothScaling(r, expected.w, expected.h);
    std::vector<AxisSample> xs;
    std::vector<AxisSample> ys;
    MapAxis(r.w, expected.w, smooth, xs);
    MapAxis(r.h, expected.h, smooth, ys);
    std::vector<uint32_t> picture(static_cast<size_t>(r.w) * r.h);
    DrawScaled(kept.data(), expected.w, xs, ys, {0, 0, r.w, r.h},
               reinterpret_cast<uint8_t*>(picture.data()), r.w * 4);
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            const uint32_t want = picture[static_cast<size_t>(y) * r.w + x] & 0xFFFFFFu;
            const uint32_t got = shot.At(r.x + x, r.y + y);
            if (want == got) continue;
            std::printf("window pixel (%d, %d) is #%06X, drawn at full resolution it is #%06X\n",
                        r.x + x, r.y + y, got, want);
            return false;
        }
    }
    std::printf("every pixel as drawn at the window's full resolution\n");
    return true;
}

}  // namespace

int PrintWhere(char** argv) {
    const int frameW = std::atoi(argv[2]);
    const int frameH = std::atoi(argv[3]);
    const PictureRect r = FitPicture(std::atoi(argv[4]), std::atoi(argv[5]));
    std::printf("%d %d\n", FrameCentreToWindow(std::atoi(argv[6]), r.x, r.w, frameW),
                FrameCentreToWindow(std::atoi(argv[7]), r.y, r.h, frameH));
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 8 && std::string(argv[1]) == "--where") return PrintWhere(argv);
    if (argc == 4 && std::string(argv[1]) == "--sharp") {
        Image expected;
        Image shot;
        if (!ReadPng(argv[2], expected) || !ReadPng(argv[3], shot)) return 2;
        return ComparePicture(expected, shot, {}) && CheckDrawnAtFullResolution(expected, shot) ? 0
                                                                                                : 1;
    }
    if (argc < 3 || (argc - 3) % 4 != 0) {
        std::fprintf(stderr, "usage: %s EXPECTED.png SCREENSHOT.png [X Y W H]...\n", argv[0]);
        return 2;
    }
    std::vector<Ignored> ignored;
    for (int i = 3; i + 3 < argc; i += 4) {
        ignored.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]),
                           std::atoi(argv[i + 3])});
    }
    Image expected;
    Image shot;
    if (!ReadPng(argv[1], expected) || !ReadPng(argv[2], shot)) return 2;
    return ComparePicture(expected, shot, ignored) && CheckBars(shot) ? 0 : 1;
}
