// The window's starting size and its smallest size, one rule for every host
// with windows: the largest whole multiple that fits the screen, and never
// smaller than 1x where the screen has room for it.
#include <gtest/gtest.h>

#include <string>

#include "hosts/window_size.h"

namespace {

struct ScaleCase {
    WindowSize area;
    WindowSize frame;
    int scale;
};

TEST(WindowSize, StartsAtTheLargestWholeMultipleThatFits)
{
    const ScaleCase cases[] = {
        {{1920, 1053}, {}, 2},             // 1080p less a panel
        {{1366, 741}, {}, 1},              // most laptops: 2x is 960 rows
        {{1280, 960}, {}, 2},              // exactly 2x
        {{1279, 960}, {}, 1},              // a column short
        {{1296, 999}, {16, 39}, 2},        // exactly 2x and a frame around it
        {{1296, 998}, {16, 39}, 1},
        {{3840, 2100}, {}, 4},
        {{7680, 4320}, {}, 9},             // an 8K screen: past the 8 one host stopped at
        {{16000, 12000}, {}, kLargestScale},
        {{640, 400}, {}, 1},               // not even 1x fits: 1x all the same
        {{0, 0}, {}, 1},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(StartingScale(c.area, c.frame), c.scale)
            << c.area.width << "x" << c.area.height << " less " << c.frame.width << "x" << c.frame.height;
    }
}

struct SmallestCase {
    WindowSize area;
    WindowSize frame;
    WindowSize client;
};

TEST(WindowSize, NeverSmallerThan1xWhereTheScreenHasRoom)
{
    const SmallestCase cases[] = {
        {{1920, 1053}, {}, {640, 480}},
        {{1920, 1040}, {16, 39}, {640, 480}},
        {{800, 500}, {16, 39}, {640, 461}},  // short screen: all its height
        {{640, 480}, {16, 39}, {624, 441}},
        {{320, 240}, {}, {320, 240}},
        {{0, 0}, {16, 39}, {1, 1}},           // no screen to speak of: still a pixel
    };
    for (const SmallestCase& c : cases) {
        EXPECT_EQ(SmallestClientArea(c.area, c.frame), c.client) << c.area.width << "x" << c.area.height;
    }
}

}  // namespace
