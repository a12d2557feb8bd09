#include <gtest/gtest.h>

#include "shell/layout.h"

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

TEST(Layout, RoundsHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(121.5), 122);
    EXPECT_EQ(RoundHalfEven(94.5), 94);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(63.9), 64);
    EXPECT_EQ(RoundHalfEven(31.95), 32);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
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
