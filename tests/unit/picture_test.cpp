// The picture's place in a window and the pointer's way from window pixels to
// framebuffer pixels, as every host and the window test tools compute them.
#include "host/picture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PictureTest, FitsTheLargest43RectangleCentred) {
    struct Case {
        int windowW, windowH;
        PictureRect expected;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},         // exactly 4:3
        {800, 480, {80, 0, 640, 480}},        // wider: bars left and right
        {640, 600, {0, 60, 640, 480}},        // taller: bars above and below
        {320, 200, {27, 0, 266, 200}},        // the framebuffer's own size is not 4:3
        {1001, 750, {0, 0, 1000, 750}},       // an odd pixel left over stays on the right
        {1920, 1080, {240, 0, 1440, 1080}},   // a full-HD screen
        {3, 1000, {0, 499, 3, 2}},            // a sliver
        {1, 1, {0, 0, 1, 0}},                 // too small for a picture
        {0, 0, {0, 0, 0, 0}},                 // no window yet
        {INT_MAX, 3, {1073741821, 0, 4, 3}},  // no overflow on huge sizes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.windowW << " x " << c.windowH);
        const PictureRect r = FitPicture(c.windowW, c.windowH);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

TEST(PictureTest, WindowPixelsMapToTheFramebufferPixelUnderThem) {
    struct Case {
        int pos, rectPos, rectSize, frameSize;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 640, 320, 0},         {1, 0, 640, 320, 0},
        {2, 0, 640, 320, 1},         {639, 0, 640, 320, 319},
        {80, 80, 640, 320, 0},       {719, 80, 640, 320, 319},  // offset by the bar
        {79, 80, 640, 320, 0},       {720, 80, 640, 320, 319},  // over the bars: the nearest edge
        {-5000, 0, 640, 320, 0},     {INT_MIN, 0, 640, 320, 0},
        {INT_MAX, 0, 640, 320, 319}, {0, 0, 160, 320, 1},
        {159, 0, 160, 320, 319},                           // shrunk: the middle of two pixels
        {100, 0, 0, 320, 0},         {100, 0, 640, 0, 0},  // nothing to map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pos " << c.pos << " in " << c.rectPos << "+"
                                          << c.rectSize << " onto " << c.frameSize);
        EXPECT_EQ(WindowToFrame(c.pos, c.rectPos, c.rectSize, c.frameSize), c.expected);
    }
}

// Over every size a window may give a 320 or 200 pixel axis: the mapping
// never goes back, reaches every framebuffer pixel when the picture is at
// least as large, and the centre of each pixel in the window maps to it.
TEST(PictureTest, MappingIsMonotonicCoversEveryPixelAndRoundTrips) {
    for (const int frameSize : {200, 320}) {
        for (int rectSize = 1; rectSize <= 4 * frameSize; ++rectSize) {
            const int rectPos = rectSize % 7;
            int previous = 0;
            int reached = 0;
            for (int pos = rectPos; pos < rectPos + rectSize; ++pos) {
                const int cell = WindowToFrame(pos, rectPos, rectSize, frameSize);
                ASSERT_GE(cell, previous) << frameSize << " in " << rectSize << " at " << pos;
                ASSERT_LE(cell, previous + 1 + frameSize / rectSize)
                    << frameSize << " in " << rectSize << " at " << pos;
                reached += cell != previous || pos == rectPos ? 1 : 0;
                previous = cell;
            }
            if (rectSize >= frameSize) {
                ASSERT_EQ(reached, frameSize) << frameSize << " in " << rectSize;
                for (int cell = 0; cell < frameSize; ++cell) {
                    const int centre = FrameCentreToWindow(cell, rectPos, rectSize, frameSize);
                    ASSERT_EQ(WindowToFrame(centre, rectPos, rectSize, frameSize), cell)
                        << frameSize << " in " << rectSize << " cell " << cell;
                }
            }
        }
    }
}

}  // namespace
