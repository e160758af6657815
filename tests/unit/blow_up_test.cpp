// The sdl host's CPU blow-up: which scale a window gets, that the changed
// rectangles cover every change and little else, and that the blown-up
// pixels are the framebuffer's by whole multiples.
#include "platform/host/sdl/blow_up.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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

TEST(BlowUpTest, ScaleIsTheWholeMultiplesLinearOnlyFromTwoUp) {
    struct Case {
        int windowW, windowH;
        BlowUpScale scale;
    };
    const Case cases[] = {
        {960, 720, {3, 3, true}},    // the opening size: 960 x 600 stretched to 720 rows
        {1024, 768, {3, 3, true}},   // 1024 x 768 picture
        {641, 481, {2, 2, true}},    // just past twice: 640 x 480 picture
        {700, 700, {2, 2, true}},    // 700 x 525 picture
        {639, 479, {1, 1, false}},   // below twice across: nearest from the framebuffer
        {320, 240, {1, 1, false}},   // the smallest window
        {2560, 1440, {6, 7, true}},  // 1920 x 1440 picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleFor(FitPicture(c.windowW, c.windowH), kW, kH), c.scale)
            << c.windowW << " x " << c.windowH;
    }
    // A picture that is an exact multiple needs no filtering.
    EXPECT_EQ(ScaleFor(PictureRect{0, 0, 640, 400}, kW, kH), (BlowUpScale{2, 2, false}));
}

TEST(BlowUpTest, FirstFrameIsChangedEverywhereAndKeptAsOpaqueColours) {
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
TEST(BlowUpTest, ACursorMoveGivesTwoCursorSizedRectangles) {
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

TEST(BlowUpTest, RandomChangesAreAllCovered) {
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

TEST(BlowUpTest, BlowUpRepeatsEachPixelKxByKyAndWritesOnlyItsRectangle) {
    std::vector<uint32_t> frame(static_cast<size_t>(kW) * kH);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint32_t>(i * 2654435761u);
    for (const BlowUpScale scale : {BlowUpScale{2, 2, true}, BlowUpScale{3, 4, true}}) {
        const int outW = kW * scale.kx + 5;  // rows padded, as a texture's may be
        const int pitch = outW * 4;
        std::vector<uint32_t> out(static_cast<size_t>(outW) * kH * scale.ky, 0x12345678u);
        const ChangedRect r{17, 30, 29, 46};
        uint32_t* at =
            out.data() + static_cast<size_t>(r.top * scale.ky) * outW + r.left * scale.kx;
        BlowUp(frame.data(), kW, r, scale.kx, scale.ky, reinterpret_cast<uint8_t*>(at), pitch);
        for (int y = 0; y < kH * scale.ky; ++y) {
            for (int x = 0; x < outW; ++x) {
                const int fx = x / scale.kx;
                const int fy = y / scale.ky;
                const bool inside = fx >= r.left && fx < r.right && fy >= r.top && fy < r.bottom &&
                                    x < kW * scale.kx;
                const uint32_t expected =
                    inside ? frame[static_cast<size_t>(fy) * kW + fx] : 0x12345678u;
                ASSERT_EQ(out[static_cast<size_t>(y) * outW + x], expected)
                    << x << "," << y << " at " << scale.kx << "x" << scale.ky;
            }
        }
    }
}

}  // namespace
