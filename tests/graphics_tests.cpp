// The graphics layer on small framebuffers.
#include <gtest/gtest.h>

#include "pc/bios_vectors.h"
#include "pc/graphics.h"
#include "hosts/headless/headless_host.h"
#include "pc/program_exit.h"
#include "pc/rom_font.h"
#include "test_support.h"

namespace {

// Opens a 32x16 screen for each test, small enough to check every pixel. Host and graphics state
// are shared by the process, so TearDown resets the graphics and detaches the host before the
// fixture is destroyed.
class SmallScreen : public ::testing::Test {
protected:
    HeadlessHost host{{}, {32, 16}};

    void SetUp() override
    {
        SetCurrentHost(&host);
        ResetGraphics();
        std::int16_t driver = kDetectDriver, mode = 0;
        InitGraph(driver, mode, "");
        // A failed assertion here keeps the test body from running on a screen that never opened.
        ASSERT_TRUE(GraphicsModeOpen());
    }
    void TearDown() override
    {
        ResetGraphics();
        SetCurrentHost(nullptr);
    }

    static std::uint8_t At(int x, int y) { return ScreenFramebuffer().At(x, y); }

    // Each row as 8 bits, from the 8x8 block at (x, y): set where the pixel is `colour`.
    static std::array<std::uint8_t, 8> RowsOf(int x, int y, std::uint8_t colour)
    {
        std::array<std::uint8_t, 8> rows{};
        for (int r = 0; r < 8; ++r) {
            // Each step shifts the earlier columns left, so the first column ends in bit 7: a
            // block with only its leftmost pixel set gives 0x80. Font and fill rows use the same
            // order and can be compared directly.
            for (int c = 0; c < 8; ++c) rows[r] = static_cast<std::uint8_t>(rows[r] << 1 | (At(x + c, y + r) == colour));
        }
        return rows;
    }
};

TEST_F(SmallScreen, StartsWithTheDefaultDrawingState)
{
    const DrawingState& s = CurrentDrawingState();
    EXPECT_EQ(s.colour, 15);
    EXPECT_EQ(s.fillPattern, SolidFill);
    EXPECT_EQ(s.fillColour, 15);
    EXPECT_EQ(s.lineThickness, NormWidth);
    // The corners are inclusive, so a 32x16 screen ends at (31, 15); the last value switches
    // clipping on.
    EXPECT_EQ(s.viewPort, (ViewPort{0, 0, 31, 15, true}));
    EXPECT_EQ(GetMaxX(), 31);
    EXPECT_EQ(GetMaxY(), 15);
    EXPECT_EQ(ScreenPalette(), kDefaultPalette);
}

TEST_F(SmallScreen, ViewportMovesTheOriginAndClips)
{
    SetViewPort(4, 4, 11, 9, true);
    SetFillStyle(SolidFill, 2);
    // The coordinates count from the viewport's corner and reach past it on all sides, so only
    // clipping can hold the bar to x 4-11 and y 4-9.
    Bar(-5, -5, 100, 100);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 4 && x <= 11 && y >= 4 && y <= 9;
            ASSERT_EQ(At(x, y), inside ? 2 : 0) << x << "," << y;
        }
    }
    SetColor(5);
    // Starting at the viewport's origin, the line covers x 4 to 7 on screen row 4; pixel 8 keeps
    // the bar's colour.
    Line(0, 0, 3, 0);
    EXPECT_EQ(At(4, 4), 5);
    EXPECT_EQ(At(7, 4), 5);
    EXPECT_EQ(At(8, 4), 2);
}

TEST_F(SmallScreen, ClearViewPortFillsOnlyTheViewportWithColourZero)
{
    SetFillStyle(SolidFill, 6);
    Bar(0, 0, 31, 15);
    SetViewPort(8, 2, 15, 5, true);
    ClearViewPort();
    // Two opposite corners of the viewport are probed, then the pixels just outside it to the
    // left, to the right and below.
    EXPECT_EQ(At(8, 2), 0);
    EXPECT_EQ(At(15, 5), 0);
    EXPECT_EQ(At(7, 2), 6);
    EXPECT_EQ(At(16, 5), 6);
    EXPECT_EQ(At(8, 6), 6);
    EXPECT_EQ(CurrentDrawingState().fillColour, 6);  // fill settings unchanged
}

// One fill pattern with the eight rows it must leave on the screen, bit 7 leftmost.
struct PatternCase {
    std::int16_t pattern;
    std::array<std::uint8_t, 8> rows;
};

class FillPatterns : public SmallScreen, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(FillPatterns, BarFillsWithThePatternRowsAndColourZeroElsewhere)
{
    // The ground is painted in 9 first, so a pattern that merely skipped its unset pixels would
    // leave 9 showing and fail the check for 12 or 0.
    SetFillStyle(SolidFill, 9);
    Bar(0, 0, 31, 15);
    SetFillStyle(GetParam().pattern, 12);
    // The block starts at multiples of 8, so the pattern's first row and leftmost bit fall on its
    // top left pixel.
    Bar(8, 8, 15, 15);
    // An empty fill draws colour 0 throughout, so its rows are looked up in 0 and come out as
    // 0xFF.
    const std::uint8_t colour = GetParam().pattern == EmptyFill ? 0 : 12;
    EXPECT_EQ(RowsOf(8, 8, colour), GetParam().rows);
    for (int y = 8; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) ASSERT_TRUE(At(x, y) == 12 || At(x, y) == 0);
    }
    EXPECT_EQ(At(7, 8), 9);  // nothing outside the corners
}

INSTANTIATE_TEST_SUITE_P(
    TheFourPatterns, FillPatterns,
    ::testing::Values(PatternCase{EmptyFill, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                      PatternCase{SolidFill, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                      PatternCase{InterleaveFill, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}},
                      PatternCase{WideDotFill, {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}}));

TEST_F(SmallScreen, Bar3DOutlinesInTheDrawingColourAndDrawsASideFace)
{
    SetFillStyle(SolidFill, 1);
    SetColor(15);
    // Depth 3 shifts the back edges 3 pixels right and 3 up: corner (10, 12) goes to (13, 9), and
    // the top edge at y = 6 goes to y = 3.
    Bar3D(2, 6, 10, 12, 3, true);
    for (int x = 2; x <= 10; ++x) {
        EXPECT_EQ(At(x, 6), 15);
        EXPECT_EQ(At(x, 12), 15);
    }
    for (int y = 6; y <= 12; ++y) {
        EXPECT_EQ(At(2, y), 15);
        EXPECT_EQ(At(10, y), 15);
    }
    EXPECT_EQ(At(5, 9), 1);    // filled inside
    EXPECT_EQ(At(11, 11), 15); // side face: from the bottom right corner up and right
    EXPECT_EQ(At(13, 9), 15);
    EXPECT_EQ(At(13, 5), 15);
    EXPECT_EQ(At(5, 3), 15);   // top face
    // Lies below the slanted edge, so nothing is drawn there.
    EXPECT_EQ(At(12, 12), 0);
}

// With depth 0 the box must end at its right corner, so every pixel from x = 11 on has to stay 0.
TEST_F(SmallScreen, Bar3DWithDepthZeroHasNoSideFace)
{
    SetFillStyle(EmptyFill, 0);
    Bar3D(2, 2, 10, 10, 0, false);
    for (int y = 0; y < 16; ++y) {
        for (int x = 11; x < 32; ++x) ASSERT_EQ(At(x, y), 0);
    }
}

TEST_F(SmallScreen, ThickOutlineIsThreePixelsInsideTheCorners)
{
    SetFillStyle(EmptyFill, 0);
    SetLineStyle(SolidLn, 0, ThickWidth);
    SetColor(3);
    // The thick outline grows inward: the left side covers x 2 to 4 and the top y 2 to 4. Centred
    // on the corners, it would spill onto x = 1 and y = 1.
    Bar3D(2, 2, 20, 12, 0, false);
    EXPECT_EQ(At(1, 7), 0);
    EXPECT_EQ(At(2, 7), 3);
    EXPECT_EQ(At(4, 7), 3);
    EXPECT_EQ(At(5, 7), 0);
    EXPECT_EQ(At(11, 1), 0);
    EXPECT_EQ(At(11, 4), 3);
    EXPECT_EQ(At(11, 5), 0);
    EXPECT_EQ(At(20, 12), 3);
    EXPECT_EQ(At(21, 12), 0);
}

TEST_F(SmallScreen, LinesAreOneOrThreePixelsWide)
{
    SetColor(4);
    Line(2, 5, 10, 5);
    EXPECT_EQ(At(2, 5), 4);
    EXPECT_EQ(At(10, 5), 4);
    EXPECT_EQ(At(6, 4), 0);
    SetLineStyle(SolidLn, 0, ThickWidth);
    // Unlike the box outline, a thick line is centred on its coordinates: y = 10 covers rows 9 to
    // 11.
    Line(2, 10, 10, 10);
    EXPECT_EQ(At(6, 9), 4);
    EXPECT_EQ(At(6, 10), 4);
    EXPECT_EQ(At(6, 11), 4);
    EXPECT_EQ(At(6, 12), 0);
    Line(20, 2, 20, 12);  // a vertical thick line widens sideways
    EXPECT_EQ(At(19, 7), 4);
    EXPECT_EQ(At(21, 7), 4);
}

TEST_F(SmallScreen, TextIsDrawnTransparentlyInTheDrawingColour)
{
    // The coloured ground shows the transparency: pixels unset in the letter must keep 3, where
    // opaque text would turn them to 0.
    SetFillStyle(SolidFill, 3);
    Bar(0, 0, 31, 15);
    SetColor(15);
    OutTextXY(4, 2, "A");
    std::array<std::uint8_t, 8> expected{};
    for (int r = 0; r < 8; ++r) expected[r] = kRomFontLowerHalf['A' * 8 + r];
    EXPECT_EQ(RowsOf(4, 2, 15), expected);
    for (int y = 2; y < 10; ++y) {
        for (int x = 4; x < 12; ++x) ASSERT_TRUE(At(x, y) == 15 || At(x, y) == 3);
    }
}

TEST_F(SmallScreen, UpperCodesAreBlankWithoutAGlyphTable)
{
    WriteVectorWord(kUpperGlyphVectorAddress, 0);
    WriteVectorWord(kUpperGlyphVectorAddress + 2, 0);
    // The fixture has already opened the screen, so the driver is registered again to take up the
    // vector just cleared.
    RegisterBGIdriver();
    SetColor(15);
    // The literal is split because A is a hex digit: written together, \xDBA would be read as a
    // single escape.
    OutTextXY(0, 0, "\x80\xDB" "A");
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(x, y), 0) << x << "," << y;
    }
    std::array<std::uint8_t, 8> expected{};
    for (int r = 0; r < 8; ++r) expected[r] = kRomFontLowerHalf['A' * 8 + r];
    // Two blank codes still take 8 pixels each, so the A starts at x = 16.
    EXPECT_EQ(RowsOf(16, 0, 15), expected);  // advance of 8 per code all the same
}

TEST_F(SmallScreen, UpperCodesComeFromTheTableTheVectorPointedAtWhenRegistered)
{
    // 1024 bytes are 128 codes of 8 rows. The table is static because the mapping is handed a bare
    // pointer to it, which then stays valid after the test ends. Every row is 0xFF, so any upper
    // code draws a full block.
    static const std::array<std::uint8_t, 1024> table = [] {
        std::array<std::uint8_t, 1024> t{};
        t.fill(0xFF);
        return t;
    }();
    // Offset first, then segment: this is 3000:0010.
    const FarPointer where{0x0010, 0x3000};
    MapFarBlock(where, table.data());
    WriteVectorWord(kUpperGlyphVectorAddress, where.offset);
    WriteVectorWord(kUpperGlyphVectorAddress + 2, where.segment);
    RegisterBGIdriver();
    // A later change of the vector has no effect on the screen.
    WriteVectorWord(kUpperGlyphVectorAddress, 0);
    SetColor(7);
    OutTextXY(8, 4, "\x9F");
    EXPECT_EQ(RowsOf(8, 4, 7), (std::array<std::uint8_t, 8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(SmallScreen, SetPaletteChangesTheLookOfPixelsAlreadyDrawn)
{
    SetFillStyle(SolidFill, 3);
    Bar(0, 0, 3, 3);
    SetPalette(3, 39);
    // The framebuffer holds palette indices, so the pixel is still 3 and only the colour behind
    // that entry has changed.
    EXPECT_EQ(At(1, 1), 3);
    EXPECT_EQ(EgaToRgb(ScreenPalette()[At(1, 1)]), (Rgb{255, 170, 170}));
    EXPECT_EQ(ScreenPalette()[4], 4);
}

TEST_F(SmallScreen, BackgroundZeroPutsBlackIntoEntryZero)
{
    // Entry 0 is first given a colour other than black, so that the next call has something to
    // change.
    SetPalette(0, 8);
    EXPECT_EQ(EgaToRgb(ScreenPalette()[0]), (Rgb{0, 0, 85}));
    SetBkColor(0);
    EXPECT_EQ(ScreenPalette()[0], 0);
}

// Uses no fixture, because the fixture demands an open screen and this test needs one that fails
// to open.
TEST(GraphicsWithoutMode, FirstOperationWritesTheBgiErrorAndStopsWithStatusOne)
{
    HeadlessHost host;
    host.hasDisplay = false;
    SetCurrentHost(&host);
    ResetGraphics();
    std::int16_t driver = kDetectDriver, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_FALSE(GraphicsModeOpen());
    // Asking for the size without a mode gives 0 and does not stop the program; drawing calls such
    // as SetFillStyle do.
    EXPECT_EQ(GetMaxX(), 0);
    EXPECT_EQ(GetMaxY(), 0);
    // Starts at a value no check accepts, so the test also fails if nothing is thrown.
    int status = -1;
    try {
        SetFillStyle(EmptyFill, 0);
    } catch (const ProgramExit& stop) {
        status = stop.status;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(host.consoleLines, (std::vector<std::string>{"BGI Error: Graphics not initialized (use InitGraph)"}));
    // The host is a local variable, so the shared pointer must be cleared before it goes out of
    // scope.
    SetCurrentHost(nullptr);
}

// Bits 0 to 2 add 170 to blue, green and red, and bits 3 to 5 add 85 in the same order. So 39
// (binary 100111) has all three at 170 plus 85 on red, giving 255, 170, 170.
TEST(EgaColours, EachChannelShowsInFourSteps)
{
    EXPECT_EQ(EgaToRgb(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(EgaToRgb(1), (Rgb{0, 0, 170}));
    EXPECT_EQ(EgaToRgb(7), (Rgb{170, 170, 170}));
    EXPECT_EQ(EgaToRgb(56), (Rgb{85, 85, 85}));
    EXPECT_EQ(EgaToRgb(39), (Rgb{255, 170, 170}));
    EXPECT_EQ(EgaToRgb(21), (Rgb{170, 85, 170}));
    EXPECT_EQ(EgaToRgb(62), (Rgb{255, 255, 85}));
    // Palette entry 6 is not EGA colour 6, which would be 170, 170, 0: the default palette puts
    // brown there. The top byte is full opacity.
    EXPECT_EQ(PaletteToArgb(kDefaultPalette)[6], 0xFFAA5500u);
}

}  // namespace
