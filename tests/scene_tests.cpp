// The static scene at the pixel coordinates the layout gives.
#include <gtest/gtest.h>

#include "golden.h"
#include "pc/graphics.h"
#include "scene/colour_table.h"
#include "scene/layout.h"
#include "scene/static_scene.h"
#include "shell/main_routine.h"
#include "shell/shell.h"
#include "test_support.h"

namespace {

// The start screen, before any key, with the cursor at its start place.
ShownFrame StartScreen(ScreenMode mode)
{
    // With no keys given, the first key wait comes when the start screen is complete, so the first
    // recorded frame is the one wanted.
    ProgramRun run = RunProgramWith({}, mode);
    return run.host.framesAtKeyWaits.front();
}

// The smallest y in [y1, y2] holding `colour` within [x1, x2]; -1 if none.
int TopOf(const ShownFrame& s, std::uint8_t colour, int x1, int x2, int y1, int y2)
{
    // Rows are the outer loop, so the first hit has the smallest y whatever its x.
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (s.frame.At(x, y) == colour) return y;
        }
    }
    return -1;
}

// The same search with columns outermost: the smallest x holding `colour` in the box, or -1.
int LeftOf(const ShownFrame& s, std::uint8_t colour, int x1, int x2, int y1, int y2)
{
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) {
            if (s.frame.At(x, y) == colour) return x;
        }
    }
    return -1;
}

// The expected fill pattern, worked out apart from the drawing code. Bit 7 is the leftmost of
// eight pixels: even rows use 0xCC and set x & 7 = 0, 1, 4, 5; odd rows use 0x33 and set 2, 3, 6,
// 7.
bool InterleaveBit(int x, int y) { return (((y & 1) ? 0x33 : 0xCC) >> (7 - (x & 7))) & 1; }

class StartScreen480 : public ::testing::Test {
protected:
    // The program is run once for the whole suite and the frame shared, which works because the
    // tests only read it.
    static void SetUpTestSuite() { screen = new ShownFrame(StartScreen({640, 480})); }
    static void TearDownTestSuite() { delete screen; }
    static std::uint8_t At(int x, int y) { return screen->frame.At(x, y); }
    static ShownFrame* screen;
};
ShownFrame* StartScreen480::screen = nullptr;

TEST_F(StartScreen480, FrameRunsAlongTheEdgesWithNoSideFace)
{
    for (int x = 0; x <= 639; ++x) {
        ASSERT_EQ(At(x, 0), 15);
        ASSERT_EQ(At(x, 479), 15);
    }
    for (int y = 0; y <= 479; ++y) {
        ASSERT_EQ(At(0, y), 15);
        ASSERT_EQ(At(639, y), 15);
        if (y > 0 && y < 479) {
            ASSERT_EQ(At(638, y), 0) << y;  // nothing of a side face inside the screen
        }
    }
    EXPECT_EQ(At(1, 1), 0);
}

TEST_F(StartScreen480, TitleAndCreditLine)
{
    EXPECT_EQ(TopOf(*screen, 15, 128, 500, 2, 20), 9);
    EXPECT_EQ(LeftOf(*screen, 15, 100, 500, 9, 16), 144 + 1);  // two spaces, then Р
    EXPECT_EQ(TopOf(*screen, 11, 100, 500, 2, 40), 27);
    EXPECT_GE(LeftOf(*screen, 11, 100, 500, 27, 34), 128);
    // The search starts at y 35, just below the rows of the credit line, and -1 means the colour
    // was not found.
    EXPECT_EQ(TopOf(*screen, 11, 0, 639, 35, 479), -1);  // nothing else is light cyan
    EXPECT_LE(CreditLine().size(), 46u);
}

TEST_F(StartScreen480, LeadsCapsAndMiddleSection)
{
    // Leads: light grey inside a white outline, 64-128 and 512-576, y 122-131.
    for (int x : {64, 100, 128, 512, 540, 576}) {
        EXPECT_EQ(At(x, 122), 15) << x;
        EXPECT_EQ(At(x, 131), 15) << x;
        EXPECT_EQ(At(x, 121), x == 128 || x == 512 ? 3 : 0) << x;  // the cap's outline above the joint
        EXPECT_EQ(At(x, 132), x == 128 || x == 512 ? 3 : 0) << x;
    }
    EXPECT_EQ(At(100, 126), 7);
    EXPECT_EQ(At(63, 126), 0);
    EXPECT_EQ(At(577, 126), 0);
    // Caps and middle section: a thick outline in colour 3 inside their corners.
    for (int y : {72, 73, 74, 180, 179, 178}) EXPECT_EQ(At(135, y), 3) << y;
    // One pixel beyond each edge is background, so the three-pixel outline takes up rows 72 to 74
    // and 178 to 180 and nothing outside them.
    EXPECT_EQ(At(135, 71), 0);
    EXPECT_EQ(At(135, 181), 0);
    EXPECT_EQ(At(128, 100), 3);
    EXPECT_EQ(At(127, 100), 0);
    // The middle section runs from 81 to 171, nine pixels in from the caps at top and bottom.
    EXPECT_EQ(At(400, 81), 3);
    EXPECT_EQ(At(400, 80), 0);
    EXPECT_EQ(At(400, 171), 3);
    EXPECT_EQ(At(400, 172), 0);
    EXPECT_EQ(At(500, 72), 3);
    EXPECT_EQ(At(512, 100), 3);
    EXPECT_EQ(At(513, 100), 0);
    // Inside: the interleave pattern in colour 3 on the background.
    for (int x = 400; x < 416; ++x) {
        for (int y = 100; y < 104; ++y) EXPECT_EQ(At(x, y), InterleaveBit(x, y) ? 3 : 0) << x << "," << y;
    }
    for (int x = 460; x < 470; ++x) EXPECT_EQ(At(x, 150), InterleaveBit(x, 150) ? 3 : 0);
}

TEST_F(StartScreen480, HelpPanelIsAGreyBlockWithABlueInterior)
{
    for (int x = 384; x <= 632; ++x) {
        for (int y = 292; y <= 472; ++y) {
            // The border is two pixels wide on each side: columns 384, 385, 631 and 632, rows 292,
            // 293, 471 and 472. Inside it a pixel is the blue ground or the white text.
            const bool border = x < 386 || x > 630 || y < 294 || y > 470;
            if (border) ASSERT_EQ(At(x, y), 7) << x << "," << y;
            else ASSERT_TRUE(At(x, y) == 1 || At(x, y) == 15) << x << "," << y;
        }
    }
    EXPECT_EQ(At(383, 300), 0);
    EXPECT_EQ(At(633, 300), 0);
    EXPECT_EQ(At(500, 291), 0);
    EXPECT_EQ(At(500, 473), 0);
    EXPECT_EQ(At(630, 300), 1);
}

TEST_F(StartScreen480, HelpTextsStartAtTheirRowsAndTheViewportsLeftEdge)
{
    const std::array<int, 8> tops = {303, 330, 348, 366, 384, 402, 420, 438};
    int previousBottom = 294;
    for (const int top : tops) {
        // Each search starts below the row of text before it, so that row cannot be found again:
        // after the top at 303 it starts at 311 and must meet nothing white before 330.
        EXPECT_EQ(TopOf(*screen, 15, 386, 630, previousBottom, top + 7), top);
        previousBottom = top + 8;
    }
    EXPECT_EQ(LeftOf(*screen, 15, 384, 630, 294, 470), 386 + 8 + 2);  // " ″Esc″": a space, then the ticks
}

TEST_F(StartScreen480, LegendSwatchesAndTexts)
{
    EXPECT_EQ(LegendSwatchSpan(32).left, 11);
    EXPECT_EQ(LegendSwatchSpan(32).right, 48);
    for (int colour = 1; colour <= 12; ++colour) {
        SCOPED_TRACE("colour " + std::to_string(colour));
        // Swatches are 18 rows apart and 10 high: colour 3 has its top at 225 + 2 * 18 = 261, the
        // row checked after the loop, and colour 12 runs from 423 to 432.
        const int top = 225 + (colour - 1) * 18, bottom = top + 9;
        EXPECT_EQ(At(11, top), 15);
        EXPECT_EQ(At(48, bottom), 15);
        EXPECT_EQ(At(30, top), 15);
        EXPECT_EQ(At(10, top + 4), 0);
        EXPECT_EQ(At(30, top - 1), 0);
        EXPECT_EQ(At(30, bottom + 1), 0);
        const ColourEntry& entry = colourTable[colour];
        // One row inside the outline stands for the whole fill. Columns 12 to 47 leave out the
        // white edges at 11 and 48; a patterned fill shows the background where its bit is clear.
        for (int x = 12; x < 48; ++x) {
            const bool set = entry.fillPattern == SolidFill || InterleaveBit(x, top + 3);
            ASSERT_EQ(At(x, top + 3), set ? entry.fillColour : 0) << x;
        }
        // The box starts at x 56 because the swatch's own outline is white too, and one row above
        // `top` so that text drawn too high is caught.
        EXPECT_EQ(TopOf(*screen, 15, 56, 48 + 96, top - 1, top + 8), top);  // the text at the swatch's top
    }
    // The black swatch shows the background inside its white outline.
    EXPECT_EQ(At(11, 261), 15);
    EXPECT_EQ(At(30, 265), 0);
    // The absent-band swatch and its text, 2 pixels lower.
    EXPECT_EQ(At(11, 450), 15);
    EXPECT_EQ(At(48, 459), 15);
    EXPECT_EQ(At(11, 449), 0);
    EXPECT_EQ(TopOf(*screen, 15, 56, 48 + 160, 449, 462), 452);
}

// Columns stay as they are and rows come to two thirds of those at 480 lines, rounded: 72 gives
// 48, 122 gives 81 (81.33) and 292 gives 195 (194.67). The swatch step shrinks from 18 to 12.
TEST(StartScreen350, EveryYScalesWithTheScreen)
{
    const ShownFrame s = StartScreen({640, 350});
    auto at = [&](int x, int y) { return s.frame.At(x, y); };
    EXPECT_EQ(at(135, 48), 3);
    EXPECT_EQ(at(135, 47), 0);
    EXPECT_EQ(at(135, 120), 3);
    EXPECT_EQ(at(135, 121), 0);
    EXPECT_EQ(at(400, 54), 3);
    EXPECT_EQ(at(400, 53), 0);
    EXPECT_EQ(at(400, 114), 3);
    EXPECT_EQ(at(400, 115), 0);
    EXPECT_EQ(at(100, 81), 15);
    EXPECT_EQ(at(100, 87), 15);
    EXPECT_EQ(at(100, 84), 7);
    EXPECT_EQ(at(100, 88), 0);
    EXPECT_EQ(at(384, 195), 7);
    EXPECT_EQ(at(384, 315), 7);
    EXPECT_EQ(at(384, 194), 0);
    EXPECT_EQ(at(384, 316), 0);
    for (int colour = 1; colour <= 12; ++colour) {
        const int top = 150 + (colour - 1) * 12;
        EXPECT_EQ(at(11, top), 15) << colour;
        EXPECT_EQ(at(48, top + 6), 15) << colour;
        EXPECT_EQ(at(30, top - 1), 0) << colour;
    }
    EXPECT_EQ(at(11, 300), 15);
    EXPECT_EQ(at(48, 306), 15);
    // The text's offset of 2 pixels is not scaled: 300 + 2 = 302, where two thirds of 452 would
    // give 301.
    EXPECT_EQ(TopOf(s, 15, 56, 48 + 160, 299, 310), 302);
}

// Two halves are needed to pin the rounding: 46.5 to 46 rules out rounding halves up, and 49.5 to
// 50 rules out cutting them off.
TEST(LegendSwatch, RightEdgeTiesToEven)
{
    EXPECT_EQ(LegendSwatchSpan(31).right, 46);  // 46.5
    EXPECT_EQ(LegendSwatchSpan(31).left, 10);
    EXPECT_EQ(LegendSwatchSpan(33).right, 50);  // 49.5
}

TEST(SceneDrawingState, EachRoutineLeavesWhatTheNextReliesOn)
{
    // Declared before the guard, so the host is destroyed after it.
    HeadlessHost host;
    const ProgramGraphicsGuard graphics(host);
    DrawTitleFrame();
    // The routines run in the order the scene needs, and the state is looked at between them: a
    // changed colour or fill left by one would show in what the next draws.
    EXPECT_EQ(CurrentDrawingState().colour, 11);
    EXPECT_EQ(CurrentDrawingState().fillPattern, EmptyFill);
    DrawHelpPanel();
    EXPECT_EQ(CurrentDrawingState().colour, 15);
    EXPECT_EQ(CurrentDrawingState().fillPattern, SolidFill);
    EXPECT_EQ(CurrentDrawingState().fillColour, 1);
    EXPECT_EQ(CurrentDrawingState().viewPort, (ViewPort{0, 0, 639, 479, true}));
    DrawResistor();
    // The thick outline must not carry over into lines drawn later.
    EXPECT_NE(CurrentDrawingState().lineThickness, ThickWidth);
}

// The whole frame is compared with a stored image, which also covers the pixels that the tests
// above do not sample.
TEST(GoldenScreens, StartScreenAt640x480)
{
    EXPECT_EQ(GoldenDifference(StartScreen({640, 480}), "start_640x480.png"), "");
}

TEST(GoldenScreens, StartScreenAt640x350)
{
    EXPECT_EQ(GoldenDifference(StartScreen({640, 350}), "start_640x350.png"), "");
}

}  // namespace
