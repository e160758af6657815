// The desktop icons are the program's own pointing hand: the cursor as the
// program first draws it at (0, 0) on the black screen, set in a 16 x 16
// black square, in the program's palette. Each size is that square scaled by
// the largest whole factor that fits, with nearest neighbour, and centred on
// black: 16, 32, 48, 64, 128 and 256 are exact multiples; 22 and 24 are the
// square at 1x with a black border, as small icons stay crisp only at whole
// factors. The 64-pixel icon is data/brindlewick.png, the others
// data/icons/brindlewick_<size>.png. This test draws them from the running
// program and compares them with the committed files, so the icons cannot
// drift from the cursor. BRINDLEWICK_UPDATE_GOLDEN=1 writes the files instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/golden.h"
#include "support/png.h"
#include "support/scenario.h"

#ifndef BRINDLEWICK_DATA_DIR
#define BRINDLEWICK_DATA_DIR BRINDLEWICK_GOLDEN_DIR "/../../data"
#endif

namespace {

constexpr int kSquare = 16;
constexpr int kHandWidth = 12;
constexpr int kHandLeft = (kSquare - kHandWidth) / 2;  // the hand, centred in the square
// The sizes the install puts in the hicolor theme (cmake/Package.cmake).
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

IndexedImage IconFrom(const IndexedImage& frame, int size) {
    const int scale = size / kSquare;
    const int border = (size - kSquare * scale) / 2;
    IndexedImage icon;
    icon.width = size;
    icon.height = size;
    icon.palette = frame.palette;
    icon.pixels.assign(static_cast<size_t>(size * size), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (x < border || y < border || x >= size - border || y >= size - border) continue;
            const int fx = (x - border) / scale - kHandLeft;
            const int fy = (y - border) / scale;
            if (fx < 0 || fx >= kHandWidth) continue;
            icon.pixels[static_cast<size_t>(y * size + x)] =
                frame.pixels[static_cast<size_t>(fy * frame.width + fx)];
        }
    }
    return icon;
}

std::string IconPath(int size) {
    if (size == 64) return std::string(BRINDLEWICK_DATA_DIR) + "/brindlewick.png";
    return std::string(BRINDLEWICK_DATA_DIR) + "/icons/brindlewick_" + std::to_string(size) +
           ".png";
}

TEST_F(ScenarioTest, IconsAreTheProgramsPointingHand) {
    IndexedImage frame;
    Snapshot start;
    ScriptCall(10, [&] {
        frame = CaptureFrame();
        start = TakeSnapshot();
    });
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
    ASSERT_EQ(frame.width, 320);
    Snapshot black = start;
    black.pixels.assign(black.pixels.size(), 0);
    ASSERT_EQ(CursorShapeAt(start, black, 0, 0), kPointingHandCursor)
        << "the pointing hand is not at (0, 0)";

    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const IndexedImage icon = IconFrom(frame, size);
        const std::string path = IconPath(size);
        if (UpdatingGoldens()) {
            ASSERT_EQ(WriteIndexedPng(path, icon), "");
        }
        IndexedImage committed;
        ASSERT_EQ(ReadIndexedPng(path, committed), "") << path;
        EXPECT_EQ(committed.width, icon.width);
        EXPECT_EQ(committed.height, icon.height);
        EXPECT_EQ(committed.pixels, icon.pixels) << path << " is not the program's hand";
        ASSERT_GE(committed.palette.size(), 4u);
        EXPECT_EQ(std::vector<uint32_t>(committed.palette.begin(), committed.palette.begin() + 4),
                  std::vector<uint32_t>(icon.palette.begin(), icon.palette.begin() + 4));
    }
}

}  // namespace
