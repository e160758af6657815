// The file selector's looks: golden images in the program's own mode (a
// directory with subdirectories and files, and the drive list), and the wide
// layout with the 16- and 256-colour tiers on wider screens.
//
// Set BRINDLEWICK_SELECTOR_PNG_DIR to a directory to get the wide-layout
// pictures written there as PNG files, for looking at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dialogs/file_list.h"
#include "dialogs/file_selector.h"
#include "scenario/file_selector_fixture.h"
#include "support/golden.h"
#include "support/png.h"

namespace {

// One subdirectory of its own besides "." and "..", and one matching file:
// the picture does not depend on the order in which the file system lists names.
void FillGoldenTree(const FixtureTree& tree) {
    tree.File("games/sub/deep.exe");
    tree.File("games/play.exe");
    tree.File("games/notes.txt");
}

TEST_F(FileSelectorScenario, GoldenDirectoryAndDriveList) {
    FillGoldenTree(tree);
    MapDrives("games");
    OpenSelector();
    Check([](const Snapshot&) { EXPECT_TRUE(MatchesGolden("file_selector_directory")); });
    Click(kCloseX, kCloseY);
    Click(kCloseX, kCloseY);
    Check([](const Snapshot&) { EXPECT_TRUE(MatchesGolden("file_selector_drives")); });
    ScriptKey(Step(), 27);
    ScriptCall(Step(3000), [] {});
    EXPECT_EQ(RunBrindlewick(), kScriptEndedExitCode);
}

// The selector opened on its own over a busy screen, as the wide modes have
// no program screen of their own.
std::string Answer;
Snapshot Underneath;
void OpenSelectorAlone() {
    Underneath = TakeSnapshot();
    Answer = SelectFile("*.exe", "Select any file:");
}

struct TierColors {
    GraphicsMode mode;
    uint8_t fill, outline, ok, others, title, text, field;
};

// A failing case names its screen, not the struct's bytes.
void PrintTo(const TierColors& c, std::ostream* out) {
    *out << c.mode.width << "x" << c.mode.height << " in " << c.mode.colors << " colours";
}

class FileSelectorWide : public FileSelectorScenario,
                         public ::testing::WithParamInterface<TierColors> {};

void ExpectTierLook(const Snapshot& open, const TierColors& c) {
    const int x = 100, y = 90;
    EXPECT_EQ(open.At(x, y), c.fill);
    EXPECT_EQ(open.At(x + 256, y + 190), c.fill);
    EXPECT_EQ(open.At(x + 3, y + 100), c.outline);
    EXPECT_EQ(open.At(x + 176, y + 108), c.ok);
    EXPECT_EQ(open.At(x + 176, y + 128), c.others);
    EXPECT_EQ(open.At(x + 176, y + 148), c.others);
    EXPECT_EQ(open.At(x + 100, y + 182), c.outline);  // the name's underline
    EXPECT_EQ(open.At(x + 100, y + 175), c.field);
    EXPECT_EQ(open.At(x + 120, y + 52), c.field);
    EXPECT_EQ(ReadCells(open, x + 16, y + 15, 28, c.title), "Select any file:");
    EXPECT_EQ(ReadCells(open, x + 16, y + 35, 28, c.text), "C:\\GAMES");
    EXPECT_EQ(ReadCells(open, x + 32, y + 60, 12, c.text), ".");
    EXPECT_EQ(ReadCells(open, x + 32, y + 90, 12, c.text), "PLAY.EXE");
    // Just outside the window nothing changed.
    EXPECT_EQ(FirstDifference(Underneath, open, {{x, y, x + 256, y + 190}, CursorRect(0, 0)}), "");
}

TEST_P(FileSelectorWide, WindowLandsAt100By90InTheTiersColours) {
    const TierColors tier = GetParam();
    FillGoldenTree(tree);
    MapDrives("games");
    SetEmulatedMode(tier.mode);
    Snapshot open;
    ScriptCall(300, [&open] {
        open = TakeSnapshot();
        if (const char* dir = std::getenv("BRINDLEWICK_SELECTOR_PNG_DIR")) {
            const std::string name = "file_selector_wide_" + std::to_string(open.colors) + ".png";
            EXPECT_EQ(WriteIndexedPng(std::string(dir) + "/" + name, CaptureFrame()), "");
        }
    });
    ScriptClick(400, 100 + 60, 90 + 55 + 10 * 3);  // the wide list's fourth row
    ScriptKey(700, 13);
    ScriptCall(800, [] {});
    Answer.clear();
    RunWithDialog(OpenSelectorAlone);

    ASSERT_FALSE(open.pixels.empty());
    ExpectTierLook(open, tier);
    EXPECT_EQ(Answer, std::string("PLAY.EXE\0", 9));
}

// Each case is named by its screen, e.g. .../Screen640x350x16.
std::string TierName(const ::testing::TestParamInfo<TierColors>& info) {
    const GraphicsMode& mode = info.param.mode;
    return "Screen" + std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" +
           std::to_string(mode.colors);
}

INSTANTIATE_TEST_SUITE_P(Tiers, FileSelectorWide,
                         ::testing::Values(TierColors{{640, 350, 16}, 7, 1, 2, 8, 5, 1, 7},
                                           TierColors{
                                               {640, 480, 256}, 241, 3, 18, 229, 110, 3, 241}),
                         TierName);

}  // namespace
