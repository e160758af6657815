// The graphics layer's drawing: colours and patterns, lines, bars, circles,
// text placement and clipping, images, and coordinates at the 16-bit extremes.
// Small areas of the screen are compared as pictures: '.' is colour 0, digits
// are colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/script/script_host.h"
#include "platform/graphics/font.h"
#include "platform/graphics/graphics.h"
#include "support/machine.h"

namespace {

class GraphicsDraw : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        Start();
    }
    static void Start() {
        int16_t driver = CGA;
        int16_t mode = CGAC2;
        InitGraph(driver, mode, "");
        ASSERT_EQ(GraphResult(), grOk);
    }
    static void StartMode(GraphicsMode mode) {
        ResetGraphics();
        SetEmulatedMode(mode);
        Start();
    }
};

std::vector<uint8_t> Screen() {
    FrameView frame = CurrentFrame();
    return {frame.pixels, frame.pixels + static_cast<size_t>(frame.width) * frame.height};
}

// The screen area from (x, y), w x h, one text line a row.
std::string Picture(int x, int y, int w, int h) {
    std::string picture;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            uint16_t c = GetPixel(static_cast<int16_t>(column), static_cast<int16_t>(row));
            picture += c == 0 ? '.' : static_cast<char>('0' + c);
        }
        picture += '\n';
    }
    return picture;
}

int CountNonZero() {
    std::vector<uint8_t> screen = Screen();
    return static_cast<int>(screen.size() - std::count(screen.begin(), screen.end(), 0));
}

// What a text should look like, made straight from the font table: the glyph
// bits of each character whose cell lies wholly on a width x height screen.
std::vector<uint8_t> ExpectedText(int left, int top, const std::string& text, uint8_t color,
                                  int width = 320, int height = 200) {
    std::vector<uint8_t> screen(static_cast<size_t>(width) * height, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        int cellX = left + 8 * static_cast<int>(i);
        if (cellX < 0 || top < 0 || cellX + 7 >= width || top + 7 >= height) continue;
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                if ((Font8x8[static_cast<uint8_t>(text[i])][row] >> (7 - column)) & 1) {
                    screen[static_cast<size_t>(top + row) * width + cellX + column] = color;
                }
            }
        }
    }
    return screen;
}

// ---- Colours and patterns

TEST_F(GraphicsDraw, ColoursAboveTheHighestActAsTheHighest) {
    const std::pair<uint16_t, uint16_t> cases[] = {
        {0, 0}, {2, 2}, {3, 3}, {4, 3}, {255, 3}, {0x0102, 2}, {0xFF00, 0}, {0x0104, 3},
    };
    for (const auto& [given, used] : cases) {
        SetColor(given);
        EXPECT_EQ(GetColor(), used) << given;
        SetFillStyle(SolidFill, given);
        Bar(0, 0, 0, 0);
        EXPECT_EQ(GetPixel(0, 0), used) << given;
    }
}

TEST_F(GraphicsDraw, PutPixelTakesTheColourModuloTheColourCount) {
    const std::pair<uint16_t, uint16_t> cases[] = {
        {0, 0}, {1, 1}, {3, 3}, {7, 3}, {15, 3}, {8, 0}, {5, 1}, {0xFFFE, 2},
    };
    for (const auto& [given, shown] : cases) {
        PutPixel(4, 4, given);
        EXPECT_EQ(GetPixel(4, 4), shown) << given;
    }
}

TEST_F(GraphicsDraw, PixelsOffTheScreenAreNeitherDrawnNorRead) {
    for (auto [x, y] : {std::pair<int16_t, int16_t>{-1, 0},
                        {0, -1},
                        {320, 0},
                        {0, 200},
                        {-32768, -32768},
                        {32767, 32767}}) {
        PutPixel(x, y, 3);
        EXPECT_EQ(GetPixel(x, y), 0);
    }
    EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(GraphicsDraw, InterleaveIsAlignedToTheScreenNotToTheBar) {
    SetFillStyle(InterleaveFill, 2);
    Bar(3, 1, 12, 4);
    EXPECT_EQ(Picture(0, 0, 16, 6),
              "................\n"
              "...2..22..22....\n"
              "....22..22..2...\n"
              "...2..22..22....\n"
              "....22..22..2...\n"
              "................\n");
    for (int y = 1; y <= 4; ++y) {
        for (int x = 3; x <= 12; ++x) {
            int bit = ((y % 2 == 0 ? 0xCC : 0x33) >> (7 - x % 8)) & 1;
            EXPECT_EQ(GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)), bit ? 2 : 0)
                << x << "," << y;
        }
    }
}

TEST_F(GraphicsDraw, InterleaveClearBitsPaintColourZero) {
    SetFillStyle(SolidFill, 1);
    Bar(0, 0, 7, 1);
    SetFillStyle(InterleaveFill, 3);
    Bar(0, 0, 7, 1);
    EXPECT_EQ(Picture(0, 0, 8, 2),
              "33..33..\n"
              "..33..33\n");
}

// ---- Lines, rectangles, bars

TEST_F(GraphicsDraw, LinesIncludeBothEndsInEveryDirection) {
    SetColor(1);
    Line(0, 0, 5, 2);
    SetColor(2);
    Line(9, 2, 9, 0);
    SetColor(3);
    Line(7, 4, 1, 4);
    EXPECT_EQ(Picture(0, 0, 10, 5),
              "11.......2\n"
              "..11.....2\n"
              "....11...2\n"
              "..........\n"
              ".3333333..\n");
}

TEST_F(GraphicsDraw, LineRelDrawsFromThePositionAndMovesIt) {
    SetColor(2);
    MoveTo(1, 7);  // the file selector's directory mark
    LineRel(3, -3);
    LineRel(-3, -3);
    LineRel(0, 6);
    EXPECT_EQ(Picture(0, 0, 6, 9),
              "......\n"
              ".2....\n"
              ".22...\n"
              ".2.2..\n"
              ".2..2.\n"
              ".2.2..\n"
              ".22...\n"
              ".2....\n"
              "......\n");
    LineRel(1, 0);  // back at (1, 7): the position followed the last line
    EXPECT_EQ(GetPixel(2, 7), 2);
}

TEST_F(GraphicsDraw, BarCornersMayComeInAnyOrder) {
    const int16_t corners[][4] = {{2, 1, 5, 3}, {5, 3, 2, 1}, {5, 1, 2, 3}, {2, 3, 5, 1}};
    for (const auto& c : corners) {
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 9, 9);
        SetFillStyle(SolidFill, 1);
        Bar(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(Picture(0, 0, 7, 5),
                  ".......\n"
                  "..1111.\n"
                  "..1111.\n"
                  "..1111.\n"
                  ".......\n");
    }
}

TEST_F(GraphicsDraw, Bar3DFillsWithTheFillStyleAndOutlinesInTheDrawingColour) {
    SetColor(2);
    SetFillStyle(SolidFill, 1);
    Bar3D(6, 5, 1, 1, 0, false);
    EXPECT_EQ(Picture(0, 0, 8, 7),
              "........\n"
              ".222222.\n"
              ".211112.\n"
              ".211112.\n"
              ".211112.\n"
              ".222222.\n"
              "........\n");
}

TEST_F(GraphicsDraw, RectangleIsAnOutlineOnly) {
    SetColor(3);
    Rectangle(1, 1, 4, 3);
    EXPECT_EQ(Picture(0, 0, 6, 5),
              "......\n"
              ".3333.\n"
              ".3..3.\n"
              ".3333.\n"
              "......\n");
}

// ---- Circles: the vertical radius is r * 8333 div 10000.

TEST_F(GraphicsDraw, CircleIsFlattenedForTheCgaAspect) {
    SetColor(1);
    Circle(50, 50, 12);  // vertical radius 9
    EXPECT_EQ(GetPixel(38, 50), 1);
    EXPECT_EQ(GetPixel(62, 50), 1);
    EXPECT_EQ(GetPixel(50, 41), 1);
    EXPECT_EQ(GetPixel(50, 59), 1);
    EXPECT_EQ(GetPixel(50, 50), 0);
    // Nothing outside the ellipse's box, and symmetric about the centre.
    for (int y = 30; y <= 70; ++y) {
        for (int x = 30; x <= 70; ++x) {
            uint16_t c = GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
            bool outside = x < 38 || x > 62 || y < 41 || y > 59;
            if (outside) {
                EXPECT_EQ(c, 0) << x << "," << y;
            }
            EXPECT_EQ(c, GetPixel(static_cast<int16_t>(100 - x), static_cast<int16_t>(y)));
            EXPECT_EQ(c, GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(100 - y)));
        }
    }
}

TEST_F(GraphicsDraw, SmallCirclesKeepTheirWidth) {
    SetColor(3);
    Circle(2, 1, 0);
    Circle(7, 1, 1);   // vertical radius 0: a flat line
    Circle(14, 3, 3);  // vertical radius 2
    EXPECT_EQ(Picture(0, 0, 18, 6),
              "..................\n"
              "..3...333....333..\n"
              "............3...3.\n"
              "...........3.....3\n"
              "............3...3.\n"
              ".............333..\n");
}

// ---- Text

TEST_F(GraphicsDraw, TextDrawsOnlyTheGlyphsSetPixels) {
    SetFillStyle(SolidFill, 1);
    Bar(0, 0, 15, 7);
    SetColor(2);
    OutTextXY(0, 0, "A");
    EXPECT_EQ(Picture(0, 0, 9, 8),
              "112221111\n"
              "122122111\n"
              "221112211\n"
              "222222211\n"
              "221112211\n"
              "221112211\n"
              "221112211\n"
              "111111111\n");
}

struct Justified {
    uint16_t horiz;
    uint16_t vert;
    int left;  // expected first cell, for "Quit" (n = 4) at (100, 100)
    int top;
};

TEST_F(GraphicsDraw, JustificationPlacesTheFirstCell) {
    const Justified cases[] = {
        {LeftText, BottomText, 100, 92},  {LeftText, CenterText, 100, 96},
        {LeftText, TopText, 100, 100},    {CenterText, BottomText, 85, 92},
        {CenterText, CenterText, 85, 96}, {CenterText, TopText, 85, 100},
        {RightText, BottomText, 68, 92},  {RightText, CenterText, 68, 96},
        {RightText, TopText, 68, 100},
    };
    for (const Justified& c : cases) {
        SCOPED_TRACE(::testing::Message() << "justify " << c.horiz << ", " << c.vert);
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 319, 199);
        SetTextJustify(c.horiz, c.vert);
        OutTextXY(100, 100, "Quit");
        EXPECT_EQ(Screen(), ExpectedText(c.left, c.top, "Quit", 3));
    }
}

TEST_F(GraphicsDraw, CellsNotWhollyOnTheScreenAreSkipped) {
    struct Case {
        int16_t x, y;
        const char* text;
        int visible;  // cells drawn
    };
    const Case cases[] = {
        {-1, 0, "ABC", 2},
        {-8, 0, "ABC", 2},
        {-9, 0, "ABC", 1},
        {304, 0, "ABC", 2},
        {306, 0, "ABC", 1},
        {312, 0, "ABC", 1},
        {313, 0, "ABC", 0},
        {0, -1, "ABC", 0},
        {0, 192, "ABC", 3},
        {0, 193, "ABC", 0},
        {-100, 50, "ABCDEFGHIJKLMNOPQRST", 7},
    };
    SetTextJustify(LeftText, TopText);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " at " << c.x << ", " << c.y);
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 319, 199);
        OutTextXY(c.x, c.y, c.text);
        EXPECT_EQ(Screen(), ExpectedText(c.x, c.y, c.text, 3));
        int cells = 0;
        for (size_t i = 0; i < std::string(c.text).size(); ++i) {
            int left = c.x + 8 * static_cast<int>(i);
            cells += left >= 0 && left + 7 <= 319 && c.y >= 0 && c.y + 7 <= 199;
        }
        EXPECT_EQ(cells, c.visible);
    }
}

TEST_F(GraphicsDraw, CharacterZeroEndsTheTextAndItsLength) {
    SetTextJustify(CenterText, BottomText);
    OutTextXY(100, 100, std::string("AB\0CD", 5));
    EXPECT_EQ(Screen(), ExpectedText(100 - 8 + 1, 92, "AB", 3));
}

TEST_F(GraphicsDraw, TextSettingsReportTheJustification) {
    SetTextJustify(CenterText, CenterText);
    TextSettingsType text{};
    GetTextSettings(text);
    EXPECT_EQ(text.font, DefaultFont);
    EXPECT_EQ(text.charSize, 1);
    EXPECT_EQ(text.horiz, CenterText);
    EXPECT_EQ(text.vert, 1);
}

// ---- Images

TEST_F(GraphicsDraw, ImageSizeCountsTwoBitsAPixelInFourColours) {
    EXPECT_EQ(ImageSize(0, 0, 11, 15), 6 + 2 * 2 * 16);
    EXPECT_EQ(ImageSize(11, 15, 0, 0), 6 + 2 * 2 * 16);
    EXPECT_EQ(ImageSize(0, 0, 7, 0), 6 + 2);
    EXPECT_EQ(ImageSize(0, 0, 8, 0), 6 + 4);
    EXPECT_EQ(ImageSize(50, 0, 306, 190), 6 + 2 * 33 * 191);
    EXPECT_EQ(ImageSize(0, 0, 319, 199), 6 + 2 * 40 * 200);
    EXPECT_EQ(ImageSize(0, 0, 1559, 167), 6 + 2 * 195 * 168);  // 65526
    EXPECT_EQ(ImageSize(0, 0, 1559, 168), 0);                  // 65916
    EXPECT_EQ(ImageSize(-32768, -32768, 32767, 32767), 0);
}

struct ImageMode {
    GraphicsMode mode;
    uint16_t size20x10;
};

TEST_F(GraphicsDraw, ImagesGoBackExactlyInEveryMode) {
    const ImageMode cases[] = {
        {{320, 200, 4}, 6 + 2 * 3 * 10},
        {{640, 350, 16}, 6 + 4 * 3 * 10},
        {{640, 480, 256}, 6 + 8 * 3 * 10},
    };
    for (const ImageMode& c : cases) {
        SCOPED_TRACE(c.mode.colors);
        StartMode(c.mode);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                PutPixel(static_cast<int16_t>(30 + x), static_cast<int16_t>(40 + y),
                         static_cast<uint16_t>(x * 13 + y * 7));
            }
        }
        std::vector<uint8_t> before = Screen();
        ASSERT_EQ(ImageSize(30, 40, 49, 49), c.size20x10);
        std::vector<uint8_t> buffer(c.size20x10);
        GetImage(30, 40, 49, 49, buffer.data());
        SetFillStyle(SolidFill, 0);
        Bar(30, 40, 49, 49);
        PutImage(30, 40, buffer.data(), NormalPut);
        EXPECT_EQ(Screen(), before);
    }
}

TEST_F(GraphicsDraw, ImagePartsOffTheScreenAreStoredAsZero) {
    SetFillStyle(SolidFill, 2);
    Bar(0, 0, 3, 3);
    std::vector<uint8_t> buffer(ImageSize(-2, -2, 3, 3));
    GetImage(-2, -2, 3, 3, buffer.data());
    PutImage(10, 10, buffer.data(), NormalPut);
    EXPECT_EQ(Picture(10, 10, 6, 6),
              "......\n"
              "......\n"
              "..2222\n"
              "..2222\n"
              "..2222\n"
              "..2222\n");
}

struct ImageEdge {
    int16_t x, y;
    int rowsDrawn;  // of the 4 x 3 image
};

TEST_F(GraphicsDraw, ImagesPastTheLeftTopOrRightEdgeAreNotDrawnThePastBottomAreCut) {
    SetFillStyle(SolidFill, 1);
    Bar(0, 0, 3, 2);
    std::vector<uint8_t> buffer(ImageSize(0, 0, 3, 2));
    GetImage(0, 0, 3, 2, buffer.data());
    const ImageEdge cases[] = {
        {-1, 50, 0},  {0, -1, 0},     {-32768, -32768, 0}, {317, 50, 0},
        {316, 50, 3}, {32767, 50, 0}, {50, 197, 3},        {50, 198, 2},
        {50, 199, 1}, {50, 200, 0},   {316, 32767, 0},
    };
    for (const ImageEdge& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.x << ", " << c.y);
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 319, 199);
        PutImage(c.x, c.y, buffer.data(), NormalPut);
        EXPECT_EQ(CountNonZero(), 4 * c.rowsDrawn);
        if (c.rowsDrawn > 0) {
            EXPECT_EQ(GetPixel(c.x, c.y), 1);
            EXPECT_EQ(GetPixel(static_cast<int16_t>(c.x + 3),
                               static_cast<int16_t>(c.y + c.rowsDrawn - 1)),
                      1);
        }
    }
}

TEST_F(GraphicsDraw, ImagesWithImpossibleHeadersAreRefused) {
    // Width 65535 x height 65535, and an image stored in another mode.
    const uint8_t huge[16] = {0xFF, 0xFF, 0xFF, 0xFF, 2, 0};
    PutImage(0, 0, huge, NormalPut);
    EXPECT_EQ(GraphResult(), grError);
    std::vector<uint8_t> buffer(ImageSize(0, 0, 3, 3));
    GetImage(0, 0, 3, 3, buffer.data());
    StartMode({640, 480, 256});
    PutImage(0, 0, buffer.data(), NormalPut);
    EXPECT_EQ(GraphResult(), grError);
    EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(GraphicsDraw, ImageOperationsCombineWithTheScreen) {
    SetFillStyle(SolidFill, 1);
    Bar(0, 0, 3, 0);
    PutPixel(1, 0, 2);  // image: 1 2 1 1
    std::vector<uint8_t> buffer(ImageSize(0, 0, 3, 0));
    GetImage(0, 0, 3, 0, buffer.data());
    const std::pair<uint16_t, const char*> cases[] = {
        {NormalPut, "1211\n"}, {XORPut, "2133\n"}, {OrPut, "3333\n"},
        {AndPut, "12..\n"},    {NotPut, "2122\n"},
    };
    for (const auto& [op, expected] : cases) {
        SetFillStyle(SolidFill, 3);
        Bar(10, 0, 11, 0);
        SetFillStyle(SolidFill, 2);
        Bar(12, 0, 13, 0);  // screen: 3 3 2 2
        PutImage(10, 0, buffer.data(), op);
        EXPECT_EQ(Picture(10, 0, 4, 1), expected) << "operation " << op;
    }
}

// ---- The 16-bit extremes: nothing outside the framebuffer, the visible part
// ---- right. (The sanitizer build catches a stray write outside it.)

TEST_F(GraphicsDraw, ExtremeCoordinatesClipToTheScreen) {
    const int16_t lo = -32768;
    const int16_t hi = 32767;
    Line(lo, lo, hi, hi);  // the diagonal x = y
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(GetPixel(static_cast<int16_t>(i), static_cast<int16_t>(i)), 3);
    EXPECT_EQ(CountNonZero(), 200);

    SetFillStyle(SolidFill, 0);
    Bar(lo, lo, hi, hi);
    EXPECT_EQ(CountNonZero(), 0);
    Rectangle(lo, lo, hi, hi);
    Circle(hi, hi, 65535);
    Circle(lo, lo, 65535);
    Circle(160, 100, 65535);
    Bar3D(lo, 300, hi, hi, 65535, true);
    Line(lo, hi, hi, hi);
    Line(hi, lo, hi, hi);
    EXPECT_EQ(CountNonZero(), 0);

    Rectangle(lo, 0, hi, 199);
    EXPECT_EQ(CountNonZero(), 2 * 320);
    SetFillStyle(InterleaveFill, 1);
    Bar(hi, hi, lo, lo);
    EXPECT_EQ(CountNonZero(), 320 * 200 / 2);
}

TEST_F(GraphicsDraw, LineRelKeepsThePositionInSixteenBits) {
    MoveTo(32767, 32767);
    LineRel(32767, 32767);  // far off the screen, no wrap back across it
    EXPECT_EQ(CountNonZero(), 0);
    LineRel(-32767, -32767);  // from (32767, 32767) back to (0, 0)
    EXPECT_EQ(GetPixel(0, 0), 3);
    EXPECT_EQ(GetPixel(199, 199), 3);
    EXPECT_EQ(CountNonZero(), 200);
}

TEST_F(GraphicsDraw, LongTextsAtExtremePositionsDrawOnlyWholeCells) {
    std::string text(255, 'W');
    const int16_t xs[] = {-32768, -1, 0, 160, 319, 32767};
    const int16_t ys[] = {-32768, 0, 100, 32767};
    for (uint16_t horiz = 0; horiz <= 2; ++horiz) {
        for (int16_t x : xs) {
            for (int16_t y : ys) {
                SCOPED_TRACE(::testing::Message() << horiz << " at " << x << ", " << y);
                SetFillStyle(SolidFill, 0);
                Bar(0, 0, 319, 199);
                SetTextJustify(horiz, TopText);
                OutTextXY(x, y, text);
                int left = horiz == 0 ? x : horiz == 1 ? x - 4 * 255 + 1 : x - 8 * 255;
                EXPECT_EQ(Screen(), ExpectedText(left, y, text, 3));
            }
        }
    }
}

TEST_F(GraphicsDraw, ImagesAtExtremePositionsStayInsideTheirBuffer) {
    SetFillStyle(SolidFill, 2);
    Bar(0, 0, 319, 199);
    std::vector<uint8_t> buffer(ImageSize(32756, 32752, 32767, 32767));
    GetImage(32756, 32752, 32767, 32767, buffer.data());
    PutImage(0, 0, buffer.data(), NormalPut);
    EXPECT_EQ(Picture(0, 0, 13, 1), "............2\n");
    GetImage(-32768, -32768, -32757, -32753, buffer.data());
    PutImage(308, 184, buffer.data(), NormalPut);
    EXPECT_EQ(GetPixel(319, 199), 0);
    EXPECT_EQ(GetPixel(307, 199), 2);
}

}  // namespace
