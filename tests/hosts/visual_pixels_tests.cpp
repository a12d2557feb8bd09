// Colours as X visuals store them, for the windows SDL cannot draw into:
// pixel values on visuals of every channel layout the desktop meets, the
// nearest level and cell, and rows packed as the server's image formats
// lay them out.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/visual_pixels.h"

namespace {

struct VisualCase {
    const char* name;
    std::uint32_t redMask, greenMask, blueMask;
    std::uint32_t rgb;
    std::uint32_t pixel;
};

class DecomposedVisual : public ::testing::TestWithParam<VisualCase> {};

TEST_P(DecomposedVisual, PutsEachChannelAtItsBits)
{
    const VisualCase& c = GetParam();
    EXPECT_EQ(DecomposedPixel(LinearChannel(c.redMask), LinearChannel(c.greenMask), LinearChannel(c.blueMask), c.rgb),
              c.pixel);
}

// The EGA levels 0, 85, 170, 255 on each layout: exact where the channel
// has the bits, the nearest level where it has fewer.
INSTANTIATE_TEST_SUITE_P(
    Visuals, DecomposedVisual,
    ::testing::Values(
        // 30-bit deep colour, 10 bits a channel: 85 is 341 of 1023 (0x155).
        VisualCase{"deep_colour_white", 0x3FF00000, 0xFFC00, 0x3FF, 0xFFFFFF, 0x3FFFFFFF},
        VisualCase{"deep_colour_red", 0x3FF00000, 0xFFC00, 0x3FF, 0xFF0000, 0x3FF00000},
        VisualCase{"deep_colour_dark_blue", 0x3FF00000, 0xFFC00, 0x3FF, 0x000055, 0x155},
        VisualCase{"deep_colour_orange", 0x3FF00000, 0xFFC00, 0x3FF, 0xFFAA00, 0x3FFAA800},
        // 24-bit: the colour itself.
        VisualCase{"true_colour_violet", 0xFF0000, 0xFF00, 0xFF, 0xAA55AA, 0xAA55AA},
        // 16-bit 5-6-5: 170 is 21 of 31 (and 42 of 63).
        VisualCase{"rgb565_light_pink", 0xF800, 0x7E0, 0x1F, 0xFFAAAA, 0xFD55},
        // 15-bit 5-5-5.
        VisualCase{"rgb555_brown", 0x7C00, 0x3E0, 0x1F, 0xAA5500, 0x5540},
        // 8-bit, blue in the top two bits, green in the middle three, red in
        // the low three (Xvfb's 8-bit DirectColor and TrueColor): 85 is 2 of 7
        // in three bits, 1 of 3 in two.
        VisualCase{"bgr233_light_blue", 0x7, 0x38, 0xC0, 0x5555FF, 0xD2},
        VisualCase{"bgr233_yellow", 0x7, 0x38, 0xC0, 0xFFFF55, 0x7F},
        VisualCase{"bgr233_black", 0x7, 0x38, 0xC0, 0x000000, 0x00},
        // Blue first in the pixel's high bits, as some servers have it.
        VisualCase{"bgr888_red", 0xFF, 0xFF00, 0xFF0000, 0xFF0000, 0xFF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisualChannels, LinearLevelsRunFromBlackToFull)
{
    const Channel two = LinearChannel(0xC0);
    EXPECT_EQ(two.levels, (std::vector<std::uint16_t>{0, 21845, 43690, 65535}));
    const Channel ten = LinearChannel(0x3FF00000);
    ASSERT_EQ(ten.levels.size(), 1024u);
    EXPECT_EQ(ten.levels.front(), 0);
    EXPECT_EQ(ten.levels.back(), 65535);
    EXPECT_TRUE(LinearChannel(0).levels.empty());
}

TEST(VisualChannels, NearestLevelFollowsAnUnevenRamp)
{
    // A ramp read back from a colormap that is not even: the nearest level
    // wins, not the evenly spaced guess.
    const Channel uneven{0x3, {18724, 37449, 56173, 65535}};
    EXPECT_EQ(NearestLevel(uneven, 0), 0u);
    EXPECT_EQ(NearestLevel(uneven, 43690), 1u);
    EXPECT_EQ(NearestLevel(uneven, 60000), 2u);
    EXPECT_EQ(NearestLevel(uneven, 65535), 3u);
}

TEST(VisualCells, NearestCellByDistanceInAllThreeChannels)
{
    const std::vector<Rgb16> cells = {
        {0, 0, 0}, {65535, 65535, 65535}, {43690, 0, 0}, {0, 0, 43690}, {43690, 21845, 0},
    };
    EXPECT_EQ(NearestCell(cells, Rgb16Of(0x000000)), 0u);
    EXPECT_EQ(NearestCell(cells, Rgb16Of(0xFFFFFF)), 1u);
    EXPECT_EQ(NearestCell(cells, Rgb16Of(0xAA0000)), 2u);
    EXPECT_EQ(NearestCell(cells, Rgb16Of(0x0000AA)), 3u);
    EXPECT_EQ(NearestCell(cells, Rgb16Of(0xAA5500)), 4u);  // brown, not the red beside it
    EXPECT_EQ(Rgb16Of(0xFF5500), (Rgb16{65535, 21845, 0}));
}

struct PackCase {
    const char* name;
    RowLayout layout;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> bytes;
};

class PackedRow : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackedRow, HasTheImageFormatsBytes)
{
    const PackCase& c = GetParam();
    ASSERT_TRUE(CanPack(c.layout));
    std::vector<std::uint8_t> out(c.bytes.size() + 1, 0xEE);
    PackRow(c.pixels, c.layout, out.data());
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end() - 1), c.bytes);
    EXPECT_EQ(out.back(), 0xEE) << "wrote past the row";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PackedRow,
    ::testing::Values(PackCase{"bits32_lsb", {32, false}, {0x3FFAA800, 0x155}, {0x00, 0xA8, 0xFA, 0x3F, 0x55, 0x01, 0x00, 0x00}},
                      PackCase{"bits32_msb", {32, true}, {0x3FFAA800}, {0x3F, 0xFA, 0xA8, 0x00}},
                      PackCase{"bits24_lsb", {24, false}, {0xFFAA00, 0x000055}, {0x00, 0xAA, 0xFF, 0x55, 0x00, 0x00}},
                      PackCase{"bits24_msb", {24, true}, {0xFFAA00}, {0xFF, 0xAA, 0x00}},
                      PackCase{"bits16_lsb", {16, false}, {0xFD55, 0x001F}, {0x55, 0xFD, 0x1F, 0x00}},
                      PackCase{"bits16_msb", {16, true}, {0xFD55}, {0xFD, 0x55}},
                      PackCase{"bits8", {8, false}, {0xD2, 0x7F, 0x00}, {0xD2, 0x7F, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackedRow, OtherDepthsAreLeftToXlib)
{
    EXPECT_FALSE(CanPack({1, false}));
    EXPECT_FALSE(CanPack({4, true}));
}

}  // namespace
