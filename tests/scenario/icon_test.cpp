// The desktop icon, data/brindlewick.png, is the program's own pointing hand:
// the cursor as the program first draws it at (0, 0) on the black screen,
// set in a 16 x 16 black square and scaled 4 times with nearest neighbour to
// 64 x 64, in the program's palette. This test draws it from the running
// program and compares it with the committed file, so the icon cannot drift
// from the cursor. BRINDLEWICK_UPDATE_GOLDEN=1 writes the file instead.
#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/png.h"
#include "support/scenario.h"

#ifndef BRINDLEWICK_DATA_DIR
#define BRINDLEWICK_DATA_DIR BRINDLEWICK_GOLDEN_DIR "/../../data"
#endif

namespace {

constexpr int kSquare = 16;
constexpr int kScale = 4;
constexpr int kHandLeft = 2;  // the 12-pixel hand, centred in the square

IndexedImage IconFrom(const IndexedImage& frame) {
    IndexedImage icon;
    icon.width = kSquare * kScale;
    icon.height = kSquare * kScale;
    icon.palette = frame.palette;
    icon.pixels.assign(static_cast<size_t>(icon.width * icon.height), 0);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const int fx = x / kScale - kHandLeft;
            const int fy = y / kScale;
            if (fx < 0 || fx >= 12) continue;
            icon.pixels[static_cast<size_t>(y * icon.width + x)] =
                frame.pixels[static_cast<size_t>(fy * frame.width + fx)];
        }
    }
    return icon;
}

TEST_F(ScenarioTest, IconIsTheProgramsPointingHand) {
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

    const IndexedImage icon = IconFrom(frame);
    const std::string path = std::string(BRINDLEWICK_DATA_DIR) + "/brindlewick.png";
    if (UpdatingGoldens()) {
        ASSERT_EQ(WriteIndexedPng(path, icon), "");
    }
    IndexedImage committed;
    ASSERT_EQ(ReadIndexedPng(path, committed), "") << path;
    EXPECT_EQ(committed.width, icon.width);
    EXPECT_EQ(committed.height, icon.height);
    EXPECT_EQ(committed.pixels, icon.pixels) << "the icon is not the program's hand";
    ASSERT_GE(committed.palette.size(), 4u);
    EXPECT_EQ(std::vector<uint32_t>(committed.palette.begin(), committed.palette.begin() + 4),
              std::vector<uint32_t>(icon.palette.begin(), icon.palette.begin() + 4));
}

}  // namespace
