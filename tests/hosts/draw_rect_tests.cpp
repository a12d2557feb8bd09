// Where every host puts the picture: crisp whole multiples in full
// screen, and the 640x350 picture at the 4:3 shape of a monitor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hosts/draw_rect.h"

namespace {

struct Area {
    int w, h;
    DrawRect expected;
};

class WholeMultiple : public ::testing::TestWithParam<Area> {};

TEST_P(WholeMultiple, LargestThatFitsCentredOnBlack)
{
    EXPECT_EQ(FitWholeMultiple(GetParam().w, GetParam().h), GetParam().expected) << GetParam().w << "x" << GetParam().h;
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeMultiple,
                         ::testing::Values(Area{1920, 1080, {320, 60, 1280, 960}},   // 1080p: 2x, not 2.25x
                                           Area{3840, 2160, {640, 120, 2560, 1920}},  // 4K: 4x
                                           Area{2560, 1440, {320, 0, 1920, 1440}},    // 1440p: 3x fills the height
                                           Area{1366, 768, {363, 144, 640, 480}},
                                           Area{640, 480, {0, 0, 640, 480}},
                                           Area{1280, 960, {0, 0, 1280, 960}},
                                           Area{1279, 960, {319, 240, 640, 480}},
                                           // Below 1x there is no whole multiple: the picture is fitted.
                                           Area{320, 240, {0, 0, 320, 240}},
                                           Area{0, 0, {0, 0, 0, 0}}));

// How often each frame line is repeated when `frameSize` lines fill `shownSize`.
std::vector<int> Repeats(int shownSize, int frameSize)
{
    std::vector<int> repeats(static_cast<std::size_t>(frameSize), 0);
    int previous = -1;
    for (int shown = 0; shown < shownSize; ++shown) {
        const int line = ShownToFrame(shown, shownSize, frameSize);
        EXPECT_TRUE(line == previous || line == previous + 1) << "line " << line << " after " << previous;
        previous = line;
        ++repeats.at(static_cast<std::size_t>(line));
    }
    EXPECT_EQ(previous, frameSize - 1);
    return repeats;
}

struct Ratio {
    int shownSize, frameSize;
};

class EvenRepeats : public ::testing::TestWithParam<Ratio> {};

TEST_P(EvenRepeats, EveryLineInOrderRepeatedFloorOrCeilTimesSpreadEvenly)
{
    const auto [shownSize, frameSize] = GetParam();
    const std::vector<int> repeats = Repeats(shownSize, frameSize);
    const int low = shownSize / frameSize;
    const int high = low + (shownSize % frameSize != 0 ? 1 : 0);
    long long sum = 0;
    for (int line = 0; line < frameSize; ++line) {
        const int r = repeats[static_cast<std::size_t>(line)];
        ASSERT_TRUE(r == low || r == high) << "line " << line << " shown " << r << " times";
        sum += r;
        // However far down, the lines so far take their fair share of rows, give or take one.
        const double fair = static_cast<double>(line + 1) * shownSize / frameSize;
        ASSERT_LT(std::abs(static_cast<double>(sum) - fair), 1.0) << "line " << line;
    }
    EXPECT_EQ(sum, shownSize);
}

INSTANTIATE_TEST_SUITE_P(Ratios, EvenRepeats,
                         ::testing::Values(Ratio{480, 350},    // EGA rows in a 1x window: 1 or 2 rows each
                                           Ratio{960, 350},    // at 2x: 2 or 3
                                           Ratio{1440, 350},   // at 3x: 4 or 5
                                           Ratio{1920, 350},   // at 4x: 5 or 6
                                           Ratio{1280, 640},   // columns at 2x: exactly 2 each
                                           Ratio{1440, 640},   // stretched 1080p columns: 2 or 3
                                           Ratio{960, 480}));  // rows at 2x: exactly 2 each

TEST(EvenRepeats, WholeMultiplesAreExact)
{
    for (const int scale : {1, 2, 3, 4}) {
        for (const int r : Repeats(640 * scale, 640)) ASSERT_EQ(r, scale);
        for (const int r : Repeats(480 * scale, 480)) ASSERT_EQ(r, scale);
    }
}

TEST(DrawRect, LargestFourByThreeRectangleCentred)
{
    EXPECT_EQ(FitPicture(640, 480), (DrawRect{0, 0, 640, 480}));
    EXPECT_EQ(FitPicture(1280, 960), (DrawRect{0, 0, 1280, 960}));
    EXPECT_EQ(FitPicture(1920, 1080), (DrawRect{240, 0, 1440, 1080}));
    EXPECT_EQ(FitPicture(800, 1000), (DrawRect{0, 200, 800, 600}));
    EXPECT_EQ(FitPicture(0, 480), (DrawRect{0, 0, 0, 0}));
}

}  // namespace
