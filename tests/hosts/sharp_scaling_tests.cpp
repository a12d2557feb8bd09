// Where the picture goes on screens that no whole multiple fills well, and
// how it looks there: every frame pixel a solid core of its own colour, at
// most one blended device pixel between two, and frame columns (rows) as
// wide as each other give or take one device pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "hosts/painted_window.h"

namespace {

struct PlaceCase {
    const char* name;
    int areaW, areaH;
    Scaling scaling;
    bool fill;
    PicturePlace expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class PlaceRule : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceRule, WholeWhereItFillsWellSharpElsewhere)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(PlacePicture(c.areaW, c.areaH, c.scaling, c.fill), c.expected);
}

constexpr auto kSharp = PictureFilter::Sharp;
constexpr auto kNearest = PictureFilter::Nearest;

INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceRule,
    ::testing::Values(
        PlaceCase{"laptop 1366x768: 1x would fill 62 %, sharp at the screen's height", 1366, 768, Scaling::Sharp, false,
                  {{171, 0, 1024, 768}, kSharp}},
        PlaceCase{"1024x768: the whole screen, sharp", 1024, 768, Scaling::Sharp, false, {{0, 0, 1024, 768}, kSharp}},
        PlaceCase{"a window dragged to 980x860", 980, 860, Scaling::Sharp, false, {{0, 62, 980, 735}, kSharp}},
        PlaceCase{"1080p: 2x fills 89 %, stays", 1920, 1080, Scaling::Sharp, false, {{320, 60, 1280, 960}, kNearest}},
        PlaceCase{"1280x960 is 2x itself", 1280, 960, Scaling::Sharp, false, {{0, 0, 1280, 960}, kNearest}},
        PlaceCase{"4K: 4x fills 89 %", 3840, 2160, Scaling::Sharp, false, {{640, 120, 2560, 1920}, kNearest}},
        PlaceCase{"2x filling exactly 85 % stays whole", 1506, 1129, Scaling::Sharp, false, {{113, 84, 1280, 960}, kNearest}},
        PlaceCase{"just under 85 %: sharp", 1506, 1130, Scaling::Sharp, false, {{0, 0, 1506, 1129}, kSharp}},
        PlaceCase{"a window a little over 1x stays 1x", 700, 500, Scaling::Sharp, false, {{30, 10, 640, 480}, kNearest}},
        PlaceCase{"below 1x: fitted, nearest, as always", 320, 240, Scaling::Sharp, false, {{0, 0, 320, 240}, kNearest}},
        PlaceCase{"nothing to show", 0, 0, Scaling::Sharp, false, {{0, 0, 0, 0}, kNearest}},
        PlaceCase{"whole asked for: 1x on the laptop", 1366, 768, Scaling::Whole, false, {{363, 144, 640, 480}, kNearest}},
        PlaceCase{"whole asked for: 1x in the dragged window", 980, 860, Scaling::Whole, false, {{170, 190, 640, 480}, kNearest}},
        PlaceCase{"filling asked for on 1080p: sharp", 1920, 1080, Scaling::Sharp, true, {{240, 0, 1440, 1080}, kSharp}},
        PlaceCase{"filling with whole pixels: uneven blocks", 1920, 1080, Scaling::Whole, true, {{240, 0, 1440, 1080}, kNearest}},
        PlaceCase{"filling where 2x fits exactly", 1280, 960, Scaling::Sharp, true, {{0, 0, 1280, 960}, kNearest}}));

TEST(PlaceRule, FillsWellIsTheEightyFivePercentLine)
{
    EXPECT_TRUE(FillsWell(85, 100));
    EXPECT_FALSE(FillsWell(84, 100));
    EXPECT_TRUE(FillsWell(1280, 1440));
    EXPECT_FALSE(FillsWell(640, 1024));
}

// A frame of two colours, alternating by column (or by row), the other
// axis all alike: along a line across it, each frame column is a run.
Framebuffer Stripes(int width, int height, bool byColumn)
{
    Framebuffer frame;
    frame.width = static_cast<std::int16_t>(width);
    frame.height = static_cast<std::int16_t>(height);
    frame.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) frame.pixels[static_cast<std::size_t>(y) * width + x] = ((byColumn ? x : y) % 2) ? 15 : 0;
    }
    return frame;
}

// One axis of the picture as the stripes show it along a line across: the
// device pixels where each frame column is solid (its core), and its width
// counting the share of white or black in the blended pixels beside it.
struct Axis {
    std::vector<int> coreStart, coreLength;
    std::vector<double> width;
    std::string problem;  // empty: every core solid, at most one blend between two
};

Axis ReadAxis(const std::vector<std::uint32_t>& line, int frameSize)
{
    const std::uint32_t black = PaletteToArgb(kDefaultPalette)[0], white = PaletteToArgb(kDefaultPalette)[15];
    // Frame line n is black when n is even, white when odd.
    auto whiteLine = [](std::size_t n) { return n % 2 == 1; };
    auto fault = [](int at, const std::string& what) { return Axis{{}, {}, {}, "at " + std::to_string(at) + ": " + what}; };
    Axis axis;
    bool afterBlend = false;
    double blendWhite = 0.0;  // the share of white in the blend just passed
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        const std::uint32_t pixel = line[static_cast<std::size_t>(i)];
        const std::size_t cores = axis.coreStart.size();
        if (pixel == black || pixel == white) {
            const bool isWhite = pixel == white;
            if (cores > 0 && !afterBlend && whiteLine(cores - 1) == isWhite) {
                ++axis.coreLength.back();
                axis.width.back() += 1.0;
            } else {
                if (whiteLine(cores) != isWhite) return fault(i, "frame line " + std::to_string(cores) + " has no solid core");
                axis.coreStart.push_back(i);
                axis.coreLength.push_back(1);
                axis.width.push_back(1.0 + (afterBlend ? (isWhite ? blendWhite : 1.0 - blendWhite) : 0.0));
            }
            afterBlend = false;
            continue;
        }
        const std::uint32_t level = pixel & 0xFF;
        if (pixel != (0xFF000000u | level * 0x010101u)) return fault(i, "not a mix of the two colours");
        if (cores == 0 || afterBlend) return fault(i, "a second blended pixel in a row");
        afterBlend = true;
        blendWhite = level / 255.0;
        axis.width.back() += whiteLine(cores - 1) ? blendWhite : 1.0 - blendWhite;
    }
    if (afterBlend) return fault(static_cast<int>(line.size()), "a blend after the last line");
    if (static_cast<int>(axis.coreStart.size()) != frameSize) {
        return fault(0, std::to_string(axis.coreStart.size()) + " solid cores for " + std::to_string(frameSize) + " frame lines");
    }
    return axis;
}

struct SharpCase {
    const char* name;
    int frameHeight;
    int windowW, windowH;
};

void PrintTo(const SharpCase& c, std::ostream* out) { *out << c.name; }

class SharpPicture : public ::testing::TestWithParam<SharpCase> {
protected:
    PicturePlace Place() const { return {FitPicture(GetParam().windowW, GetParam().windowH), PictureFilter::Sharp}; }

    // The axis along the picture's middle row (across) or column (down).
    Axis AxisOf(bool across) const
    {
        const SharpCase& c = GetParam();
        const PicturePlace place = Place();
        const Window window = PaintedWindow(Stripes(640, c.frameHeight, across), place, c.windowW, c.windowH);
        std::vector<std::uint32_t> line;
        if (across) {
            for (int x = place.rect.x; x < place.rect.x + place.rect.w; ++x) line.push_back(window.At(x, place.rect.y + place.rect.h / 2));
        } else {
            for (int y = place.rect.y; y < place.rect.y + place.rect.h; ++y) line.push_back(window.At(place.rect.x + place.rect.w / 2, y));
        }
        return ReadAxis(line, across ? 640 : c.frameHeight);
    }
};

TEST_P(SharpPicture, EveryFrameLineHasASolidCoreAndEdgesBlendOverOnePixelAtMost)
{
    for (const bool across : {true, false}) {
        const Axis axis = AxisOf(across);
        EXPECT_EQ(axis.problem, "") << (across ? "columns" : "rows");
    }
}

TEST_P(SharpPicture, FrameLinesAreAsWideAsEachOtherWithinOnePixel)
{
    for (const bool across : {true, false}) {
        const Axis axis = AxisOf(across);
        ASSERT_EQ(axis.problem, "");
        const auto [narrowest, widest] = std::minmax_element(axis.width.begin(), axis.width.end());
        EXPECT_LE(*widest - *narrowest, 1.0 + 1e-9) << (across ? "columns" : "rows") << ": from " << *narrowest << " to " << *widest;
        // Together they fill the picture: a blend's two shares make one pixel.
        const double total = std::accumulate(axis.width.begin(), axis.width.end(), 0.0);
        const PicturePlace place = Place();
        EXPECT_NEAR(total, across ? place.rect.w : place.rect.h, 1e-6);
    }
}

TEST_P(SharpPicture, EveryEdgeLiesWhereItBelongsWithinWhatTheBlendBandLeaves)
{
    // Edge n belongs at n times the scale. A blend's mix places it inside
    // its pixel; the band of min(1, s - 1) pixels leaves it at most
    // (1 - band) / 2 off (none at 2x and over), plus a 256th for rounding.
    for (const bool across : {true, false}) {
        const Axis axis = AxisOf(across);
        ASSERT_EQ(axis.problem, "");
        const PicturePlace place = Place();
        const double scale = static_cast<double>(across ? place.rect.w : place.rect.h) / static_cast<double>(axis.width.size());
        const double allowed = (1.0 - std::min(1.0, scale - 1.0)) / 2 + 1.0 / 128;
        double edge = 0.0;
        for (std::size_t n = 0; n < axis.width.size(); ++n) {
            edge += axis.width[n];
            ASSERT_LE(std::abs(edge - static_cast<double>(n + 1) * scale), allowed) << (across ? "column" : "row") << " edge " << n + 1;
        }
    }
}

TEST_P(SharpPicture, EachFramePixelsCoreShowsItsColourAndTheBarsAreBlack)
{
    const SharpCase& c = GetParam();
    const PicturePlace place = Place();
    const Axis columns = AxisOf(true), rows = AxisOf(false);
    ASSERT_EQ(columns.problem + rows.problem, "");
    const Framebuffer frame = PatternFrame(640, c.frameHeight);
    const Window window = PaintedWindow(frame, place, c.windowW, c.windowH);
    const auto argb = PaletteToArgb(kDefaultPalette);
    for (int fy = 0; fy < c.frameHeight; ++fy) {
        for (int fx = 0; fx < 640; ++fx) {
            const std::uint32_t expected = argb[frame.At(fx, fy)];
            for (int dy = 0; dy < rows.coreLength[static_cast<std::size_t>(fy)]; ++dy) {
                for (int dx = 0; dx < columns.coreLength[static_cast<std::size_t>(fx)]; ++dx) {
                    const int x = place.rect.x + columns.coreStart[static_cast<std::size_t>(fx)] + dx;
                    const int y = place.rect.y + rows.coreStart[static_cast<std::size_t>(fy)] + dy;
                    ASSERT_EQ(window.At(x, y), expected) << "frame pixel " << fx << "," << fy << " at " << x << "," << y;
                }
            }
        }
    }
    for (int y = 0; y < c.windowH; ++y) {
        for (int x = 0; x < c.windowW; ++x) {
            const bool inside = x >= place.rect.x && x < place.rect.x + place.rect.w && y >= place.rect.y && y < place.rect.y + place.rect.h;
            if (!inside) {
                ASSERT_EQ(window.At(x, y), kBarColour) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SharpPicture,
                         ::testing::Values(SharpCase{"1366x768 full screen, 1.6x", 480, 1366, 768},
                                           SharpCase{"1024x768, 1.6x", 480, 1024, 768},
                                           SharpCase{"a 980x860 window, 1.53x", 480, 980, 860},
                                           SharpCase{"1080p filled, 2.25x", 480, 1920, 1080},
                                           SharpCase{"2.66x, between 2x and 3x", 480, 1700, 1275},
                                           SharpCase{"barely over 1x", 480, 660, 495},
                                           SharpCase{"EGA on 1366x768: 1.6x across, 2.19x down", 350, 1366, 768},
                                           SharpCase{"EGA in a 980x860 window", 350, 980, 860}));

}  // namespace
