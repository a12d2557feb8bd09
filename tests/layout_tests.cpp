#include <gtest/gtest.h>

#include "scene/layout.h"
#include "test_support.h"

namespace {

struct LayoutCase {
    std::int16_t maxY;
    std::int16_t unitY, leadTop, marginY;
    std::int16_t capTop, midTop, midBottom, capBottom;
};

class LayoutForScreen : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutForScreen, MatchesTheTableOfScreenModes)
{
    const LayoutCase& c = GetParam();
    ComputeLayout(639, c.maxY);
    EXPECT_EQ(layout.maxX, 639);
    EXPECT_EQ(layout.maxY, c.maxY);
    EXPECT_EQ(layout.unitX, 64);
    EXPECT_EQ(layout.bandWidth, 32);
    EXPECT_EQ(layout.halfBand, 16);
    EXPECT_EQ(layout.unitY, c.unitY);
    EXPECT_EQ(layout.leadTop, c.leadTop);
    EXPECT_EQ(layout.marginY, c.marginY);
    EXPECT_EQ(layout.bodyX1, 128);
    EXPECT_EQ(layout.bodyX2, 192);
    EXPECT_EQ(layout.bodyX3, 448);
    EXPECT_EQ(layout.bodyX4, 512);
    EXPECT_EQ(layout.capTop, c.capTop);
    EXPECT_EQ(layout.midTop, c.midTop);
    EXPECT_EQ(layout.midBottom, c.midBottom);
    EXPECT_EQ(layout.capBottom, c.capBottom);
    const std::array<std::int16_t, 6> bandX = {0, 144, 208, 256, 304, 352};
    EXPECT_EQ(layout.bandX, bandX);
}

INSTANTIATE_TEST_SUITE_P(EgaVgaModes, LayoutForScreen,
                         ::testing::Values(LayoutCase{479, 9, 122, 4, 72, 81, 171, 180},
                                           LayoutCase{349, 6, 81, 3, 48, 54, 114, 120},
                                           LayoutCase{199, 4, 54, 2, 32, 36, 76, 80}));

// ---- other widths: odd band widths and ties in every rounded field ----

struct WidthCase {
    std::int16_t maxX;
    std::int16_t unitX, bandWidth, halfBand;
    std::array<std::int16_t, 4> bodyX;
    std::array<std::int16_t, 6> bandX;
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << "maxX " << c.maxX; }

class LayoutForWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(LayoutForWidth, FollowsTheFormulasAsWritten)
{
    const WidthCase& c = GetParam();
    ComputeLayout(c.maxX, 479);
    EXPECT_EQ(layout.unitX, c.unitX);
    EXPECT_EQ(layout.bandWidth, c.bandWidth);
    EXPECT_EQ(layout.halfBand, c.halfBand);
    EXPECT_EQ((std::array<std::int16_t, 4>{layout.bodyX1, layout.bodyX2, layout.bodyX3, layout.bodyX4}), c.bodyX);
    EXPECT_EQ(layout.bandX, c.bandX);
    // The heights do not depend on the width.
    EXPECT_EQ(layout.unitY, 9);
    EXPECT_EQ(layout.capTop, 72);
    EXPECT_EQ(layout.capBottom, 180);
}

INSTANTIATE_TEST_SUITE_P(
    OtherWidths, LayoutForWidth,
    ::testing::Values(
        // bandWidth 33 (odd); halfBand 16.5 ties to 16; band 5 at 4·33 + 198 + 2·16.
        WidthCase{659, 66, 33, 16, {132, 198, 462, 528}, {0, 148, 214, 264, 313, 362}},
        // bandWidth 35; halfBand 17.5 ties to 18, not 17.
        WidthCase{699, 70, 35, 18, {140, 210, 490, 560}, {0, 158, 228, 280, 333, 386}},
        // unitX 65.5 ties to 66.
        WidthCase{655, 66, 33, 16, {132, 198, 462, 528}, {0, 148, 214, 264, 313, 362}},
        // bandWidth 32.5 ties to 32.
        WidthCase{650, 65, 32, 16, {130, 195, 455, 520}, {0, 146, 211, 259, 307, 355}},
        // bandWidth 33.5 ties to 34, halfBand 17 (odd).
        WidthCase{670, 67, 34, 17, {134, 201, 469, 536}, {0, 151, 218, 269, 320, 371}},
        // halfBand 25.5 ties to 26.
        WidthCase{1023, 102, 51, 26, {204, 306, 714, 816}, {0, 230, 332, 408, 485, 562}}));

// The same metrics where the user sees them: bands, cursor and message box
// drawn on a screen 700 pixels wide.
class Screen700 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // → four times: the cursor on band 5; then Enter: the fewer-than-four box.
        ProgramRun run = RunProgramWith(Keys("RRRR E"), {700, 480});
        frames = new std::vector<ShownFrame>(run.host.framesAtKeyWaits);
    }
    static void TearDownTestSuite() { delete frames; }
    static const Framebuffer& Frame(std::size_t keysRead) { return (*frames)[keysRead].frame; }
    static std::vector<ShownFrame>* frames;
};
std::vector<ShownFrame>* Screen700::frames = nullptr;

TEST_F(Screen700, BandsStandWhereTheMetricsPutThem)
{
    const Framebuffer& start = Frame(0);
    // Band 1 on the left cap, as tall as the caps (y 72-180), x 158-193.
    for (const int x : {158, 175, 193}) {
        EXPECT_EQ(start.At(x, 72), 15) << x;
        EXPECT_EQ(start.At(x, 180), 15) << x;
    }
    EXPECT_EQ(start.At(157, 120), 3);  // the cap's inside, left of the band
    EXPECT_EQ(start.At(158, 120), 15);
    EXPECT_EQ(start.At(193, 120), 15);
    // Bands 2 to 5 on the middle section (y 81-171), each 35 wide.
    const std::array<int, 6> left = {0, 158, 228, 280, 333, 386};
    for (int band = 2; band <= 5; ++band) {
        SCOPED_TRACE("band " + std::to_string(band));
        EXPECT_EQ(start.At(left[band], 81), 15);
        EXPECT_EQ(start.At(left[band], 171), 15);
        EXPECT_EQ(start.At(left[band], 120), 15);
        EXPECT_EQ(start.At(left[band] + 35, 120), 15);
        EXPECT_NE(start.At(left[band] - 1, 120), 15);
        EXPECT_NE(start.At(left[band] + 36, 120), 15);
        EXPECT_NE(start.At(left[band] + 10, 80), 15);  // no taller than the middle section
    }
}

TEST_F(Screen700, CursorStepsInHalfBandsOf18)
{
    // Band 1 at 158 + 18, band 5 at 158 + 14·18; the stroke runs from
    // capBottom + marginY (184) down to colour 1's row (229).
    EXPECT_EQ(Frame(0).At(176, 200), 15);
    EXPECT_EQ(Frame(0).At(176, 183), 0);
    EXPECT_EQ(Frame(0).At(176, 184), 15);
    EXPECT_EQ(Frame(0).At(166, 229), 15);  // the horizontal stroke starts 10 left of the vertical one
    EXPECT_EQ(Frame(0).At(165, 229), 0);
    EXPECT_EQ(Frame(0).At(177, 229), 0);
    const Framebuffer& onBand5 = Frame(8);  // after four → (8 bytes)
    EXPECT_EQ(onBand5.At(410, 184), 15);
    EXPECT_EQ(onBand5.At(410, 229), 15);
    EXPECT_EQ(onBand5.At(409, 200), 0);
    EXPECT_EQ(onBand5.At(411, 200), 0);
    EXPECT_EQ(onBand5.At(176, 200), 0);
}

TEST_F(Screen700, MessageBoxSpansHalfBandToSevenHalfBands)
{
    const Framebuffer& box = Frame(9);  // waiting in the box
    EXPECT_EQ(box.At(18, 18), 14);
    EXPECT_EQ(box.At(126, 90), 14);
    EXPECT_EQ(box.At(17, 50), 0);
    EXPECT_EQ(box.At(127, 50), 0);
    EXPECT_EQ(box.At(125, 89), 4);
}

TEST(Layout, RoundsHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(121.5), 122);
    EXPECT_EQ(RoundHalfEven(94.5), 94);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(63.9), 64);
    EXPECT_EQ(RoundHalfEven(31.95), 32);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
    EXPECT_EQ(RoundHalfEven(-2.6), -3);
}

TEST(Layout, UnitY7GivesLeadTop94ForEveryMaxYThatYieldsIt)
{
    for (std::int16_t maxY = 358; maxY <= 412; ++maxY) {
        ComputeLayout(639, maxY);
        EXPECT_EQ(layout.unitY, 7) << "maxY " << maxY;
        EXPECT_EQ(layout.leadTop, 94) << "maxY " << maxY;  // exactly 94.5
    }
}

TEST(Layout, MarginTiesGoToEven)
{
    ComputeLayout(639, 275);  // 2.5
    EXPECT_EQ(layout.marginY, 2);
    ComputeLayout(639, 165);  // 1.5
    EXPECT_EQ(layout.marginY, 2);
}

TEST(Layout, NoScreenGivesAllZero)
{
    ComputeLayout(0, 0);
    EXPECT_EQ(layout, LayoutMetrics{});
}

}  // namespace
