// The sdl host's picture scaling: which scale a window gets, that the changed
// rectangles cover every change and little else, that every emulated pixel's
// centre keeps its colour with edges soft by at most one pixel, and that
// drawing only what changed gives the same picture as drawing it all.
#include "host/scaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kW = 320;
constexpr int kH = 200;
const uint32_t kPalette[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

struct Frame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kW) * kH, 0);
    std::vector<uint32_t> kept = std::vector<uint32_t>(static_cast<size_t>(kW) * kH, 0);
    std::vector<ChangedRect> changed;

    void Take() { TakeChanges(pixels.data(), kPalette, 4, kW, kH, kept.data(), changed); }
    void Fill(int x, int y, int w, int h, uint8_t color) {
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) pixels[static_cast<size_t>(j) * kW + i] = color;
        }
    }
    bool Covered(int x, int y) const {
        for (const ChangedRect& r : changed) {
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        }
        return false;
    }
};

TEST(ScalingTest, EdgesMixFromTwiceTheFramebufferUp) {
    struct Case {
        int windowW, windowH;
        bool smooth;
    };
    const Case cases[] = {
        {960, 720, true},    // the opening size
        {641, 481, true},    // just past twice: 640 x 480 picture
        {639, 479, false},   // below twice across: nearest sampling
        {700, 440, false},   // 586 x 440: twice down, not across
        {320, 240, false},   // the smallest window
        {2560, 1440, true},  // 1920 x 1440 picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SmoothScaling(FitPicture(c.windowW, c.windowH), kW, kH), c.smooth)
            << c.windowW << " x " << c.windowH;
    }
}

TEST(ScalingTest, FirstFrameIsChangedEverywhereAndKeptAsOpaqueColours) {
    Frame f;
    f.pixels[5] = 2;
    f.pixels[6] = 9;  // past the palette: black
    f.Take();
    ASSERT_EQ(f.changed.size(), 1u);
    EXPECT_EQ(f.changed[0].left, 0);
    EXPECT_EQ(f.changed[0].top, 0);
    EXPECT_EQ(f.changed[0].right, kW);
    EXPECT_EQ(f.changed[0].bottom, kH);
    EXPECT_EQ(f.kept[0], 0xFF000000u);
    EXPECT_EQ(f.kept[5], 0xFFFF55FFu);
    EXPECT_EQ(f.kept[6], 0xFF000000u);
    f.Take();
    EXPECT_TRUE(f.changed.empty());
}

// A cursor move: the box left behind and the box drawn anew, far apart on
// the same rows or on different rows, are uploaded as two small rectangles.
TEST(ScalingTest, ACursorMoveGivesTwoCursorSizedRectangles) {
    struct Case {
        int fromX, fromY, toX, toY;
    };
    const Case cases[] = {{10, 20, 280, 20}, {10, 20, 200, 150}, {300, 180, 0, 0}};
    for (const Case& c : cases) {
        Frame f;
        f.Fill(c.fromX, c.fromY, 12, 16, 3);
        f.Take();
        f.Fill(c.fromX, c.fromY, 12, 16, 0);
        f.Fill(c.toX, c.toY, 12, 16, 3);
        f.Take();
        ASSERT_EQ(f.changed.size(), 2u) << c.toX << "," << c.toY;
        for (const ChangedRect& r : f.changed) {
            EXPECT_EQ(r.right - r.left, 12);
            EXPECT_EQ(r.bottom - r.top, 16);
        }
        EXPECT_TRUE(f.Covered(c.fromX, c.fromY));
        EXPECT_TRUE(f.Covered(c.toX + 11, c.toY + 15));
    }
}

TEST(ScalingTest, RandomChangesAreAllCovered) {
    std::mt19937 random(7);
    Frame f;
    f.Take();
    for (int round = 0; round < 50; ++round) {
        std::vector<uint8_t> before = f.pixels;
        const int changes = 1 + static_cast<int>(random() % 200);
        for (int i = 0; i < changes; ++i) {
            f.pixels[random() % f.pixels.size()] = static_cast<uint8_t>(random() % 4);
        }
        if (round % 5 == 0) {
            f.Fill(static_cast<int>(random() % 300), static_cast<int>(random() % 180), 20, 20, 1);
        }
        f.Take();
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const size_t i = static_cast<size_t>(y) * kW + x;
                if (before[i] != f.pixels[i]) {
                    ASSERT_TRUE(f.Covered(x, y)) << x << "," << y;
                }
                ASSERT_EQ(f.kept[i], 0xFF000000u | kPalette[f.pixels[i]]);
            }
        }
        EXPECT_LE(f.changed.size(), kMostRects);
    }
}

// Along one axis at every picture size from the framebuffer's own up to past
// five times: the centre of each framebuffer pixel samples that pixel alone,
// at most one picture pixel mixes two neighbours, and below twice nothing
// mixes at all.
TEST(ScalingTest, CentresAreExactAndEdgesSoftByAtMostOnePixel) {
    for (const int frame : {320, 200}) {
        for (int size = frame; size <= frame * 5 + 7; ++size) {
            const bool smooth = size >= 2 * frame;
            std::vector<AxisSample> samples;
            MapAxis(size, frame, smooth, samples);
            std::vector<int> mixed(static_cast<size_t>(frame), 0);
            for (int i = 0; i < size; ++i) {
                const AxisSample& s = samples[static_cast<size_t>(i)];
                ASSERT_TRUE(s.to == s.from || s.to == s.from + 1) << size << " at " << i;
                if (i > 0) {
                    ASSERT_GE(s.from, samples[static_cast<size_t>(i) - 1].from);
                }
                if (s.weight != 0) ++mixed[static_cast<size_t>(s.from)];
                if (!smooth) {
                    ASSERT_EQ(s.weight, 0) << size << " at " << i;
                }
            }
            for (int c = 0; c < frame; ++c) {
                const int centre = FrameCentreToWindow(c, 0, size, frame);
                ASSERT_EQ(samples[static_cast<size_t>(centre)], (AxisSample{c, c, 0}))
                    << size << " at pixel " << c;
                ASSERT_LE(mixed[static_cast<size_t>(c)], 1) << size << " at pixel " << c;
            }
        }
    }
}

// The picture at several sizes: drawing only the changed rectangles, frame
// after frame, gives exactly what drawing the whole picture gives, and each
// framebuffer pixel's centre shows its colour.
TEST(ScalingTest, DrawingTheChangesEqualsDrawingItAll) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{960, 720}, {1000, 700}, {700, 700}, {641, 481}, {500, 400}};
    for (const Size& size : sizes) {
        const PictureRect r = FitPicture(size.w, size.h);
        const bool smooth = SmoothScaling(r, kW, kH);
        std::vector<AxisSample> xs;
        std::vector<AxisSample> ys;
        MapAxis(r.w, kW, smooth, xs);
        MapAxis(r.h, kH, smooth, ys);
        const int pitch = r.w * 4 + 12;
        std::vector<uint8_t> drawn(static_cast<size_t>(pitch) * r.h);
        std::vector<uint8_t> whole(drawn.size());
        auto drawChanges = [&](const Frame& f, std::vector<uint8_t>& to) {
            for (const ChangedRect& c : f.changed) {
                ChangedRect area;
                AffectedRange(xs, c.left, c.right, area.left, area.right);
                AffectedRange(ys, c.top, c.bottom, area.top, area.bottom);
                DrawScaled(f.kept.data(), kW, xs, ys, area, to.data(), pitch);
            }
        };
        std::mt19937 random(11);
        Frame f;
        for (int round = 0; round < 6; ++round) {
            for (int i = 0; i < 5; ++i) {
                f.Fill(static_cast<int>(random() % 300), static_cast<int>(random() % 180),
                       1 + static_cast<int>(random() % 20), 1 + static_cast<int>(random() % 20),
                       static_cast<uint8_t>(random() % 4));
            }
            f.Take();
            drawChanges(f, drawn);
            DrawScaled(f.kept.data(), kW, xs, ys, {0, 0, r.w, r.h}, whole.data(), pitch);
            for (int y = 0; y < r.h; ++y) {
                const size_t row = static_cast<size_t>(y) * pitch;
                ASSERT_EQ(std::memcmp(&drawn[row], &whole[row], static_cast<size_t>(r.w) * 4), 0)
                    << size.w << " x " << size.h << ": row " << y << " after round " << round;
            }
            for (int y = 0; y < kH; ++y) {
                const int wy = FrameCentreToWindow(y, 0, r.h, kH);
                for (int x = 0; x < kW; ++x) {
                    const int wx = FrameCentreToWindow(x, 0, r.w, kW);
                    uint32_t shown = 0;
                    std::memcpy(&shown, &whole[static_cast<size_t>(wy) * pitch + wx * 4U], 4);
                    ASSERT_EQ(shown, f.kept[static_cast<size_t>(y) * kW + x])
                        << size.w << " x " << size.h << ": pixel " << x << "," << y;
                }
            }
        }
    }
}

// Where framebuffer pixels [lo, hi) change, exactly the picture pixels that
// read any of them are drawn again.
TEST(ScalingTest, AffectedRangeIsThePixelsThatReadTheChange) {
    for (const int size : {320, 500, 641, 960, 1111}) {
        std::vector<AxisSample> samples;
        MapAxis(size, 320, size >= 640, samples);
        for (const auto& [lo, hi] : {std::pair{0, 1}, {5, 6}, {100, 140}, {319, 320}, {0, 320}}) {
            int first = 0;
            int end = 0;
            AffectedRange(samples, lo, hi, first, end);
            for (int i = 0; i < size; ++i) {
                const AxisSample& s = samples[static_cast<size_t>(i)];
                const bool reads = (s.from >= lo && s.from < hi) || (s.to >= lo && s.to < hi);
                ASSERT_EQ(i >= first && i < end, reads)
                    << size << ": " << lo << ".." << hi << " at " << i;
            }
        }
    }
}

}  // namespace

// The opening window on desktops people have: the largest whole multiple of
// 320 x 240 whose window and frame fit in four fifths of the usable area,
// twice the picture where that fits the usable area at all, centred, and
// the title bar never above the usable area.
struct OpeningCase {
    const char* desktop;
    WindowPlace usable;
    Decorations frame;
    WindowPlace expected;
};

TEST(ScalingTest, OpeningWindowFitsTheDesktop) {
    const Decorations none{};
    const Decorations assumed = kAssumedDecorations;
    const OpeningCase cases[] = {
        {"1280x720, no frame", {0, 0, 1280, 720}, none, {320, 120, 640, 480}},
        {"1280x720, framed", {0, 0, 1280, 720}, assumed, {320, 140, 640, 480}},
        {"1920x1080, no frame", {0, 0, 1920, 1080}, none, {480, 180, 960, 720}},
        {"1920x1080 below a 32-pixel panel", {0, 32, 1920, 1048}, assumed, {480, 216, 960, 720}},
        {"3840x2160, no frame", {0, 0, 3840, 2160}, none, {800, 240, 2240, 1680}},
        {"3840x2160, framed", {0, 0, 3840, 2160}, assumed, {960, 380, 1920, 1440}},
        {"1366x768 laptop", {0, 0, 1366, 768}, assumed, {363, 164, 640, 480}},
        {"1024x600 netbook: twice still fits", {0, 0, 1024, 600}, assumed, {192, 80, 640, 480}},
        {"800x600", {0, 0, 800, 600}, assumed, {80, 80, 640, 480}},
        {"640x480: the picture alone", {0, 0, 640, 480}, assumed, {160, 140, 320, 240}},
        {"smaller than the picture", {0, 0, 300, 200}, assumed, {8, 48, 320, 240}},
        {"second monitor to the right", {1920, 0, 2560, 1440}, none, {2560, 240, 1280, 960}},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.desktop);
        const WindowPlace place = OpeningPlace(c.usable, c.frame, 320, 240);
        EXPECT_EQ(place.x, c.expected.x);
        EXPECT_EQ(place.y, c.expected.y);
        EXPECT_EQ(place.w, c.expected.w);
        EXPECT_EQ(place.h, c.expected.h);
        EXPECT_GE(place.y - c.frame.top, c.usable.y) << "the title bar is above the desktop";
        EXPECT_GE(place.x - c.frame.left, c.usable.x);
    }
}
