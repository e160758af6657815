// The graphics layer's life cycle and its machine side: InitGraph, GraphResult,
// CloseGraph, driver registration, the messages, the emulated modes, presenting
// frames to the host, the font table and the PNG helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "host/script/script_host.h"
#include "platform/graphics/font.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/palette.h"
#include "support/golden.h"
#include "support/machine.h"
#include "support/png.h"

namespace {

class GraphicsLifeCycle : public MachineTest {
protected:
    static int16_t Start(int16_t driver = CGA, int16_t mode = CGAC2) {
        InitGraph(driver, mode, "");
        return GraphResult();
    }
};

TEST_F(GraphicsLifeCycle, InitGraphOpensTheDisplayWithTheDefaults) {
    ASSERT_GE(RegisterBGIdriver(CgaDriverImage()), 0);
    ASSERT_EQ(Start(), grOk);
    EXPECT_TRUE(GraphicsActive());
    EXPECT_TRUE(ScriptDisplayOpen());
    EXPECT_EQ(GetMaxX(), 319);
    EXPECT_EQ(GetMaxY(), 199);
    EXPECT_EQ(GetMaxColor(), 3);
    EXPECT_EQ(GetColor(), 3);
    TextSettingsType text{9, 9, 9, 9, 9};
    GetTextSettings(text);
    EXPECT_EQ(text.font, DefaultFont);
    EXPECT_EQ(text.direction, 0);
    EXPECT_EQ(text.charSize, 1);
    EXPECT_EQ(text.horiz, LeftText);
    EXPECT_EQ(text.vert, TopText);
    FrameView frame = CurrentFrame();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    EXPECT_EQ(frame.colors, 4);
    std::vector<uint8_t> pixels(frame.pixels, frame.pixels + 320 * 200);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 320 * 200);
    // Solid fill in colour 3, and the position at (0, 0).
    Bar(10, 10, 11, 10);
    EXPECT_EQ(GetPixel(10, 10), 3);
    EXPECT_EQ(GetPixel(11, 10), 3);
    LineRel(2, 0);
    EXPECT_EQ(GetPixel(0, 0), 3);
    EXPECT_EQ(GetPixel(2, 0), 3);
    EXPECT_EQ(GetPixel(3, 0), 0);
}

TEST_F(GraphicsLifeCycle, InitGraphClearsWhatAnEarlierSessionDrew) {
    ASSERT_EQ(Start(), grOk);
    SetColor(2);
    SetTextJustify(CenterText, CenterText);
    Bar(0, 0, 319, 199);
    CloseGraph();
    ASSERT_EQ(Start(), grOk);
    EXPECT_EQ(GetPixel(100, 100), 0);
    EXPECT_EQ(GetColor(), 3);
    TextSettingsType text{};
    GetTextSettings(text);
    EXPECT_EQ(text.horiz, LeftText);
    EXPECT_EQ(text.vert, TopText);
}

struct FailedStart {
    int16_t driver;
    int16_t mode;
    bool displayFails;
    int16_t expected;
};

TEST_F(GraphicsLifeCycle, FailedStartsLeaveGraphicsInactiveAndReportOnce) {
    const FailedStart cases[] = {
        {CGA, 0, false, grInvalidMode},
        {CGA, 4, false, grInvalidMode},
        {9, CGAC2, false, grFileNotFound},
        {CGA, CGAC2, true, grNotDetected},
    };
    for (const FailedStart& c : cases) {
        SCOPED_TRACE(::testing::Message() << "driver " << c.driver << " mode " << c.mode);
        ScriptReset();
        ResetGraphics();
        ScriptFailDisplay(c.displayFails);
        EXPECT_EQ(Start(c.driver, c.mode), c.expected);
        EXPECT_EQ(GraphResult(), grOk);
        EXPECT_FALSE(GraphicsActive());
        EXPECT_FALSE(ScriptDisplayOpen());
        EXPECT_EQ(CurrentFrame().pixels, nullptr);
    }
}

TEST_F(GraphicsLifeCycle, RegisteringAnythingButTheCgaImageFails) {
    const char notADriver[16] = "PK\3\4 not a bgi";
    EXPECT_GE(RegisterBGIdriver(CgaDriverImage()), 0);
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_EQ(RegisterBGIdriver(notADriver), grInvalidDriver);
    EXPECT_EQ(RegisterBGIdriver(nullptr), grInvalidDriver);
    EXPECT_EQ(GraphResult(), grInvalidDriver);
    EXPECT_EQ(GraphResult(), grOk);
}

TEST_F(GraphicsLifeCycle, CloseGraphReturnsToTextModeAndComplainsWhenNothingIsOpen) {
    CloseGraph();
    EXPECT_EQ(GraphResult(), grNoInitGraph);
    ASSERT_EQ(Start(), grOk);
    CloseGraph();
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_FALSE(GraphicsActive());
    EXPECT_FALSE(ScriptDisplayOpen());
    CloseGraph();
    EXPECT_EQ(GraphResult(), grNoInitGraph);
}

TEST_F(GraphicsLifeCycle, InvalidSettingsReportAGraphicsErrorAndKeepTheOldOnes) {
    ASSERT_EQ(Start(), grOk);
    SetTextJustify(3, 0);
    EXPECT_EQ(GraphResult(), grError);
    SetFillStyle(5, 1);
    EXPECT_EQ(GraphResult(), grError);
    TextSettingsType text{};
    GetTextSettings(text);
    EXPECT_EQ(text.horiz, LeftText);
    EXPECT_EQ(text.vert, TopText);
    Bar(0, 0, 0, 0);
    EXPECT_EQ(GetPixel(0, 0), 3);
}

TEST_F(GraphicsLifeCycle, ResetForgetsEverythingButTheEmulatedMode) {
    SetEmulatedMode({640, 350, 16});
    ASSERT_EQ(Start(), grOk);
    CloseGraph();
    CloseGraph();  // leaves -1 pending
    ResetGraphics();
    EXPECT_FALSE(GraphicsActive());
    EXPECT_EQ(GraphResult(), grOk);
    ASSERT_EQ(Start(), grOk);
    EXPECT_EQ(GetMaxX(), 639);
}

// Hosts that can say what the picture shows (the web page, to screen
// readers) hear of each text as it is drawn: where its first cell lies after
// justification, and the text up to a NUL; nothing while graphics is off.
TEST_F(GraphicsLifeCycle, TextsDrawnAreToldToTheHostWithTheirPlace) {
    ASSERT_EQ(Start(), grOk);
    SetTextJustify(LeftText, TopText);
    OutTextXY(20, 55, "Load a file");
    SetTextJustify(CenterText, TopText);
    OutTextXY(160, 10, "Brindlewick");
    SetTextJustify(LeftText, BottomText);
    OutTextXY(200, 100, std::string("Red\0hidden", 10));
    OutTextXY(200, 120, "");
    CloseGraph();
    OutTextXY(0, 0, "not drawn");
    const std::vector<ShownText>& shown = ScriptTextsShown();
    ASSERT_EQ(shown.size(), 3u);
    const struct {
        int x, y;
        const char* text;
    } expected[] = {
        {20, 55, "Load a file"}, {160 - 4 * 11 + 1, 10, "Brindlewick"}, {200, 92, "Red"}};
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(shown[i].x, expected[i].x);
        EXPECT_EQ(shown[i].y, expected[i].y);
        EXPECT_EQ(shown[i].text, expected[i].text);
    }
}

TEST(GraphicsMessages, EveryCodeHasItsText) {
    const std::pair<int16_t, const char*> cases[] = {
        {0, "No error"},
        {-1, "(BGI) graphics not installed"},
        {-2, "Graphics hardware not detected"},
        {-3, "Device driver file not found ()"},
        {-4, "Invalid device driver file ()"},
        {-5, "Not enough memory to load driver"},
        {-6, "Out of memory in scan fill"},
        {-7, "Out of memory in flood fill"},
        {-8, "Font file not found ()"},
        {-9, "Not enough memory to load font"},
        {-10, "Invalid graphics mode for selected driver"},
        {-11, "Graphics error"},
        {-12, "Graphics I/O error"},
        {-13, "Invalid font file ()"},
        {-14, "Invalid font number"},
        {-15, "Graphics error (-15)"},
        {-16, "Graphics error (-16)"},
        {-17, "Graphics error (-17)"},
        {-18, "Invalid version"},
        {-19, "Graphics error (-19)"},
        {1, "Graphics error (1)"},
        {-32768, "Graphics error (-32768)"},
        {32767, "Graphics error (32767)"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(GraphErrorMsg(code), text) << code;
}

// ---- Wider modes: the same code at other sizes and colour counts.

struct WideMode {
    GraphicsMode mode;
    uint16_t maxColor;
    uint16_t pixelOf300;
    uint16_t imageSize12x16;
};

TEST_F(GraphicsLifeCycle, WiderModesScaleEverything) {
    const WideMode cases[] = {
        {{320, 200, 4}, 3, 0, 6 + 2 * 2 * 16},
        {{640, 350, 16}, 15, 12, 6 + 4 * 2 * 16},
        {{640, 480, 256}, 255, 44, 6 + 8 * 2 * 16},
    };
    for (const WideMode& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode.width << "x" << c.mode.height);
        ResetGraphics();
        SetEmulatedMode(c.mode);
        ASSERT_EQ(Start(), grOk);
        EXPECT_EQ(GetMaxX(), c.mode.width - 1);
        EXPECT_EQ(GetMaxY(), c.mode.height - 1);
        EXPECT_EQ(GetMaxColor(), c.maxColor);
        EXPECT_EQ(GetColor(), c.maxColor);
        SetColor(1000);  // low byte 232, at most the highest colour
        EXPECT_EQ(GetColor(), std::min<uint16_t>(232, c.maxColor));
        PutPixel(static_cast<int16_t>(c.mode.width - 1), static_cast<int16_t>(c.mode.height - 1),
                 300);
        EXPECT_EQ(GetPixel(static_cast<int16_t>(c.mode.width - 1),
                           static_cast<int16_t>(c.mode.height - 1)),
                  c.pixelOf300);
        EXPECT_EQ(ImageSize(0, 0, 11, 15), c.imageSize12x16);
        OutTextXY(static_cast<int16_t>(c.mode.width - 8), 0, "A");
        EXPECT_EQ(GetPixel(static_cast<int16_t>(c.mode.width - 6), 0), GetColor());
    }
}

// ---- Presenting frames to the host.

TEST_F(GraphicsLifeCycle, OnlyChangedFramesArePresentedUnlessForced) {
    ASSERT_EQ(Start(), grOk);
    PresentFrame();
    ASSERT_EQ(ScriptFramesShown(), 1);
    PresentFrame();
    EXPECT_EQ(ScriptFramesShown(), 1);
    PresentFrame(true);
    EXPECT_EQ(ScriptFramesShown(), 2);
    PutPixel(5, 6, 2);
    PresentFrame();
    EXPECT_EQ(ScriptFramesShown(), 3);
    EXPECT_EQ(ScriptLastFrame().At(5, 6), 2);
    CloseGraph();
    PresentFrame(true);
    EXPECT_EQ(ScriptFramesShown(), 3);
}

TEST_F(GraphicsLifeCycle, FramesCarryTheModesPalette) {
    ASSERT_EQ(Start(), grOk);
    PresentFrame(true);
    EXPECT_EQ(ScriptLastFrame().palette,
              (std::vector<uint32_t>{0x000000, 0x00AA00, 0xAA0000, 0xAA5500}));
    const std::vector<uint32_t> ega = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (uint16_t colors : {uint16_t{16}, uint16_t{256}}) {
        SCOPED_TRACE(colors);
        ResetGraphics();
        SetEmulatedMode({640, 480, colors});
        ASSERT_EQ(Start(), grOk);
        PresentFrame(true);
        const std::vector<uint32_t>& palette = ScriptLastFrame().palette;
        ASSERT_EQ(palette.size(), colors);
        EXPECT_EQ(std::vector<uint32_t>(palette.begin(), palette.begin() + 16), ega);
    }
    // The 256-colour greys run from black to white, each a true grey.
    const std::vector<uint32_t>& palette = ScriptLastFrame().palette;
    EXPECT_EQ(palette[16], 0x000000u);
    EXPECT_EQ(palette[31], 0xFFFFFFu);
    for (int i = 17; i < 32; ++i) {
        EXPECT_GT(palette[i] & 0xFF, palette[i - 1] & 0xFF);
        EXPECT_EQ(palette[i], (palette[i] & 0xFF) * 0x010101u);
    }
}

// ---- The font table: the glyphs the program relies on by shape.

std::vector<std::string> GlyphPicture(uint8_t code) {
    std::vector<std::string> rows;
    for (uint8_t bits : Font8x8[code]) {
        std::string row;
        for (int bit = 7; bit >= 0; --bit) row += (bits >> bit) & 1 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(GraphicsFont, ArrowsLettersAndThePatchedGlyphs) {
    EXPECT_EQ(GlyphPicture(24), (std::vector<std::string>{
                                    "...##...",
                                    "..####..",
                                    ".######.",
                                    "...##...",
                                    "...##...",
                                    "...##...",
                                    "...##...",
                                    "........",
                                }));
    EXPECT_EQ(GlyphPicture(25), (std::vector<std::string>{
                                    "...##...",
                                    "...##...",
                                    "...##...",
                                    "...##...",
                                    ".######.",
                                    "..####..",
                                    "...##...",
                                    "........",
                                }));
    EXPECT_EQ(GlyphPicture('A'), (std::vector<std::string>{
                                     "..###...",
                                     ".##.##..",
                                     "##...##.",
                                     "#######.",
                                     "##...##.",
                                     "##...##.",
                                     "##...##.",
                                     "........",
                                 }));
    // Code page 437's cent sign, where code page 865 has a slashed o.
    EXPECT_EQ(GlyphPicture(0x9B), (std::vector<std::string>{
                                      "...##...",
                                      "...##...",
                                      ".######.",
                                      "##......",
                                      "##......",
                                      ".######.",
                                      "...##...",
                                      "...##...",
                                  }));
}

// ---- The PNG helpers and the golden comparison.

class GraphicsPng : public GraphicsLifeCycle {
protected:
    std::string dir = ::testing::TempDir() + "/graphics_png";
    void SetUp() override {
        GraphicsLifeCycle::SetUp();
        std::filesystem::create_directories(dir);
    }
};

TEST_F(GraphicsPng, IndexedImagesSurviveAWriteAndARead) {
    for (uint16_t colors : {uint16_t{4}, uint16_t{16}, uint16_t{256}}) {
        SCOPED_TRACE(colors);
        IndexedImage image;
        image.width = 13;
        image.height = 5;
        for (int i = 0; i < 13 * 5; ++i)
            image.pixels.push_back(static_cast<uint8_t>(i * 7 % colors));
        const uint32_t* palette = DisplayPalette(colors);
        image.palette.assign(palette, palette + colors);
        std::string path = dir + "/round_trip_" + std::to_string(colors) + ".png";
        ASSERT_EQ(WriteIndexedPng(path, image), "");
        IndexedImage back;
        ASSERT_EQ(ReadIndexedPng(path, back), "");
        EXPECT_EQ(back.width, 13);
        EXPECT_EQ(back.height, 5);
        EXPECT_EQ(back.pixels, image.pixels);
        EXPECT_EQ(back.palette, image.palette);
    }
}

// A screen of everything the program draws: text in each colour and
// justification, the arrows, a circle, interleaved and solid bars, a 3D bar,
// lines and the directory mark.
void DrawTestScreen() {
    SetTextJustify(CenterText, BottomText);
    OutTextXY(160, 10, "Brindlewick");
    SetTextJustify(LeftText, BottomText);
    for (uint16_t color = 1; color <= 3; ++color) {
        SetColor(color);
        OutTextXY(8, static_cast<int16_t>(30 + 10 * color), "Colour " + std::to_string(color));
    }
    OutTextXY(8, 80, std::string("Arrows ") + char(24) + char(25) + " \x9B\x9D\xAF");
    SetColor(2);
    Circle(240, 60, 40);
    Line(200, 60, 280, 60);
    Line(240, 27, 240, 93);
    SetFillStyle(InterleaveFill, 1);
    Bar(10, 100, 150, 140);
    SetFillStyle(SolidFill, 3);
    SetColor(0);
    Bar3D(170, 110, 300, 180, 0, false);
    SetTextJustify(CenterText, CenterText);
    OutTextXY(235, 145, "Centred");
    SetColor(3);
    MoveTo(20, 170);
    LineRel(3, -3);
    LineRel(-3, -3);
    LineRel(0, 6);
    SetTextJustify(LeftText, BottomText);
    OutTextXY(32, 170, "GAMES");
}

TEST_F(GraphicsPng, TestScreenMatchesItsGoldenToThePixel) {
    ASSERT_EQ(Start(), grOk);
    DrawTestScreen();
    ASSERT_EQ(WriteIndexedPng(dir + "/graphics_test_screen.png", CaptureFrame()), "");
    EXPECT_TRUE(MatchesGolden("graphics_test_screen"));
    if (UpdatingGoldens()) return;
    uint16_t before = GetPixel(7, 3);
    PutPixel(7, 3, before ^ 1);
    ::testing::AssertionResult changed = MatchesGolden("graphics_test_screen");
    EXPECT_FALSE(changed);
    std::string expected = "first difference at (7, 3): expected " + std::to_string(before) +
                           ", actual " + std::to_string(before ^ 1);
    EXPECT_NE(std::string(changed.message()).find(expected), std::string::npos)
        << changed.message();
    // The failing check kept its image for review; the next match removes it,
    // so that a green run leaves nothing behind.
    const std::string kept = GoldenActualPath("graphics_test_screen");
    EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    PutPixel(7, 3, before);
    EXPECT_TRUE(MatchesGolden("graphics_test_screen"));
    EXPECT_FALSE(std::filesystem::exists(kept)) << kept;
}

}  // namespace
