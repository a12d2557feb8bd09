// The frame as the desktop and Windows hosts draw it into their windows:
// black bars outside the picture, every frame pixel a solid block, blocks
// of at most two sizes that differ by one, in the frame's order, and the
// 350 EGA rows spread over a 4:3 height.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/painted_window.h"

namespace {

Window Draw(const Framebuffer& frame, DrawRect picture, int width, int height)
{
    return PaintedWindow(frame, {picture, PictureFilter::Nearest}, width, height);
}

// The runs of equal neighbours along one line of the picture: where each
// starts and how long it is.
struct Run {
    int start, length;
};

template <typename SameAsPrevious>
std::vector<Run> Runs(int from, int to, SameAsPrevious same)
{
    std::vector<Run> runs;
    for (int i = from; i < to; ++i) {
        if (i == from || !same(i)) runs.push_back({i, 0});
        ++runs.back().length;
    }
    return runs;
}

// Empty when the window shows `frame` in `picture` as blocks: every frame
// column and row once, in order, each as wide (tall) as the others or one
// more; black everywhere outside the picture. Otherwise the first fault.
std::string BlocksProblem(const Window& window, const Framebuffer& frame, DrawRect picture)
{
    const auto argb = PaletteToArgb(kDefaultPalette);
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const bool inside = x >= picture.x && x < picture.x + picture.w && y >= picture.y && y < picture.y + picture.h;
            if (!inside && window.At(x, y) != kBarColour) {
                return "bar pixel " + std::to_string(x) + "," + std::to_string(y) + " is not black";
            }
        }
    }
    const std::vector<Run> columns = Runs(picture.x, picture.x + picture.w, [&](int x) {
        for (int y = picture.y; y < picture.y + picture.h; ++y) {
            if (window.At(x, y) != window.At(x - 1, y)) return false;
        }
        return true;
    });
    const std::vector<Run> rows = Runs(picture.y, picture.y + picture.h, [&](int y) {
        for (int x = picture.x; x < picture.x + picture.w; ++x) {
            if (window.At(x, y) != window.At(x, y - 1)) return false;
        }
        return true;
    });
    if (columns.size() != static_cast<std::size_t>(frame.width)) {
        return std::to_string(columns.size()) + " block columns for " + std::to_string(frame.width) + " frame columns";
    }
    if (rows.size() != static_cast<std::size_t>(frame.height)) {
        return std::to_string(rows.size()) + " block rows for " + std::to_string(frame.height) + " frame rows";
    }
    auto sizesProblem = [](const std::vector<Run>& runs, int shown, const char* what) -> std::string {
        const int small = shown / static_cast<int>(runs.size());
        for (const Run& run : runs) {
            if (run.length != small && run.length != small + 1) {
                return std::string(what) + " block at " + std::to_string(run.start) + " is " + std::to_string(run.length) +
                       " wide, not " + std::to_string(small) + " or " + std::to_string(small + 1);
            }
        }
        return "";
    };
    if (auto problem = sizesProblem(columns, picture.w, "column"); !problem.empty()) return problem;
    if (auto problem = sizesProblem(rows, picture.h, "row"); !problem.empty()) return problem;
    // Every block is solid and shows its own frame pixel.
    for (std::size_t fy = 0; fy < rows.size(); ++fy) {
        for (std::size_t fx = 0; fx < columns.size(); ++fx) {
            const std::uint32_t expected = argb[frame.At(static_cast<int>(fx), static_cast<int>(fy))];
            for (int y = rows[fy].start; y < rows[fy].start + rows[fy].length; ++y) {
                for (int x = columns[fx].start; x < columns[fx].start + columns[fx].length; ++x) {
                    if (window.At(x, y) != expected) {
                        return "frame pixel " + std::to_string(fx) + "," + std::to_string(fy) + " shows wrong at " +
                               std::to_string(x) + "," + std::to_string(y);
                    }
                }
            }
        }
    }
    return "";
}

struct ScaleCase {
    const char* name;
    int frameHeight;
    int windowW, windowH;
    PictureFit fit;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class ScaledPicture : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledPicture, IsTheFrameInSolidBlocksOnBlack)
{
    const ScaleCase& c = GetParam();
    const Framebuffer frame = PatternFrame(640, c.frameHeight);
    const DrawRect picture = PictureRect(c.windowW, c.windowH, c.fit);
    EXPECT_EQ(BlocksProblem(Draw(frame, picture, c.windowW, c.windowH), frame, picture), "");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScaledPicture,
    ::testing::Values(ScaleCase{"1x, no bars", 480, 640, 480, PictureFit::Fill},
                      ScaleCase{"2x in 1080p full screen, bars on four sides", 480, 1920, 1080, PictureFit::WholePixels},
                      ScaleCase{"stretched 1080p, 2 or 3 screen pixels a column", 480, 1920, 1080, PictureFit::Fill},
                      ScaleCase{"a window of no multiple", 480, 1001, 777, PictureFit::Fill},
                      ScaleCase{"EGA at 1x: each row once or twice", 350, 640, 480, PictureFit::Fill},
                      ScaleCase{"EGA at 2x: each row 2 or 3 times", 350, 1280, 960, PictureFit::Fill},
                      ScaleCase{"EGA in 1080p full screen", 350, 1920, 1080, PictureFit::WholePixels}));

TEST(ScaledPicture, EgaRowsAtTwiceTheSizeAlternateTwoAndThreeEvenly)
{
    // 350 rows into 960: 260 rows shown 3 times and 90 twice, never two
    // short ones running (the eye would see a seam).
    const Framebuffer frame = PatternFrame(640, 350);
    const Window window = Draw(frame, {0, 0, 1280, 960}, 1280, 960);
    std::vector<int> repeats;
    for (int y = 0; y < 960; ++y) {
        if (y == 0 || window.At(0, y) != window.At(0, y - 1) || window.At(1279, y) != window.At(1279, y - 1)) repeats.push_back(0);
        ++repeats.back();
    }
    ASSERT_EQ(repeats.size(), 350u);
    int twice = 0;
    for (std::size_t i = 0; i < repeats.size(); ++i) {
        twice += repeats[i] == 2;
        if (i > 0) {
            EXPECT_FALSE(repeats[i] == 2 && repeats[i - 1] == 2) << "rows " << i - 1 << " and " << i;
        }
    }
    EXPECT_EQ(twice, 90);
}

TEST(ScaledPicture, ThePaletteGivesTheColours)
{
    Framebuffer frame = PatternFrame(640, 480);
    frame.pixels.assign(frame.pixels.size(), 3);
    Palette palette = kDefaultPalette;
    palette[3] = 38;  // EGA 38 is orange
    std::vector<std::uint32_t> pixels(640 * 480);
    ScaleFrameToArgb(frame, palette, {0, 0, 640, 480}, {pixels.data(), 640, 480, 640 * 4});
    EXPECT_EQ(pixels.front(), 0xFFFFAA00u);
    EXPECT_EQ(pixels.back(), 0xFFFFAA00u);
    // Sharp, the blends of one colour with itself are that colour too.
    pixels.resize(1024 * 768);
    PaintPicture(frame, palette, {{0, 0, 1024, 768}, PictureFilter::Sharp}, {pixels.data(), 1024, 768, 1024 * 4});
    for (const std::uint32_t pixel : pixels) ASSERT_EQ(pixel, 0xFFFFAA00u);
}

TEST(ScaledPicture, KeepsToItsRowsAndPitch)
{
    // A window surface whose rows are longer than its width: the padding
    // between rows is not the image's and stays as it was.
    const Framebuffer frame = PatternFrame(640, 480);
    const int width = 700, height = 500, pitchPixels = 720;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pitchPixels) * height, 0x12345678u);
    ScaleFrameToArgb(frame, kDefaultPalette, PictureRect(width, height, PictureFit::Fill), {pixels.data(), width, height, pitchPixels * 4});
    for (int y = 0; y < height; ++y) {
        for (int x = width; x < pitchPixels; ++x) ASSERT_EQ(pixels[static_cast<std::size_t>(y) * pitchPixels + x], 0x12345678u) << x << "," << y;
        ASSERT_EQ(pixels[static_cast<std::size_t>(y) * pitchPixels], kBarColour) << "the left bar, row " << y;
    }
}

TEST(ScaledPicture, NoFrameYetGivesAllBlack)
{
    const Window window = Draw(Framebuffer{}, {0, 0, 320, 240}, 320, 240);
    for (const std::uint32_t pixel : window.pixels) ASSERT_EQ(pixel, kBarColour);
}

struct RowsCase {
    const char* name;
    int frameHeight;
    int windowW, windowH;
    int firstRow, rowCount;
    PictureFilter filter = PictureFilter::Nearest;
};

void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

class ScaledRows : public ::testing::TestWithParam<RowsCase> {};

// A host that keeps its window's pixels repaints the rows a key changed:
// those window rows come out as a whole repaint makes them, and no other
// pixel of the window is touched.
TEST_P(ScaledRows, PaintOnlyTheWindowRowsOfThoseFrameRows)
{
    const RowsCase& c = GetParam();
    const Framebuffer before = PatternFrame(640, c.frameHeight);
    Framebuffer after = before;
    for (int y = c.firstRow; y < c.firstRow + c.rowCount; ++y) {
        for (int x = 0; x < 640; ++x) after.pixels[static_cast<std::size_t>(y) * 640 + x] ^= 8;
    }
    const PicturePlace place{PictureRect(c.windowW, c.windowH, PictureFit::Fill), c.filter};
    Window window = PaintedWindow(before, place, c.windowW, c.windowH);
    const Window whole = PaintedWindow(after, place, c.windowW, c.windowH);
    const WindowRows rows = PaintPictureRows(after, kDefaultPalette, place,
                                             {window.pixels.data(), c.windowW, c.windowH, c.windowW * 4}, c.firstRow, c.rowCount);
    const Window untouched = PaintedWindow(before, place, c.windowW, c.windowH);
    int firstDiffering = -1, lastDiffering = -1;
    for (int y = 0; y < c.windowH; ++y) {
        for (int x = 0; x < c.windowW; ++x) {
            const bool inRows = y >= rows.top && y < rows.top + rows.count;
            ASSERT_EQ(window.At(x, y), inRows ? whole.At(x, y) : untouched.At(x, y)) << x << "," << y;
            if (whole.At(x, y) != untouched.At(x, y)) {
                if (firstDiffering < 0) firstDiffering = y;
                lastDiffering = y;
            }
        }
    }
    // The rows it names are exactly those where the picture changed.
    EXPECT_EQ(rows.top, firstDiffering);
    EXPECT_EQ(rows.top + rows.count - 1, lastDiffering);
    // A frame row's own rows and, sharp, one blended row on either side.
    const double scale = static_cast<double>(place.rect.h) / c.frameHeight;
    EXPECT_LE(rows.count, static_cast<int>(std::ceil(c.rowCount * scale)) + (c.filter == PictureFilter::Sharp ? 2 : 0));
}

INSTANTIATE_TEST_SUITE_P(Windows, ScaledRows,
                         ::testing::Values(RowsCase{"the cursor's rows at 1x", 480, 640, 480, 229, 20},
                                           RowsCase{"a row at 2x, with bars", 480, 1500, 960, 100, 1},
                                           RowsCase{"EGA rows at 2x", 350, 1280, 960, 171, 3},
                                           RowsCase{"the last EGA row at 1x", 350, 640, 480, 349, 1},
                                           RowsCase{"the first rows, odd window", 480, 1001, 777, 0, 7},
                                           RowsCase{"the cursor's rows, sharp on 1366x768", 480, 1366, 768, 229, 20, PictureFilter::Sharp},
                                           RowsCase{"one row, sharp in a 980x860 window", 480, 980, 860, 101, 1, PictureFilter::Sharp},
                                           RowsCase{"the first row, sharp", 480, 1024, 768, 0, 1, PictureFilter::Sharp},
                                           RowsCase{"the last row, sharp", 480, 1024, 768, 479, 1, PictureFilter::Sharp},
                                           RowsCase{"EGA rows, sharp on 1366x768", 350, 1366, 768, 171, 3, PictureFilter::Sharp}));

struct StripCase {
    const char* name;
    int frameHeight;
    int windowW, windowH;
    PictureFilter filter = PictureFilter::Nearest;
};

void PrintTo(const StripCase& c, std::ostream* out) { *out << c.name; }

class PaintedStrips : public ::testing::TestWithParam<StripCase> {};

// A host whose display keeps the window's pixels paints a few window rows
// at a time into a buffer of those rows alone: strip after strip, of any
// height, every pixel comes out as the whole window's paint has it, bars
// included, and nothing is written past the strip. A strip reaching below
// the window is black there.
TEST_P(PaintedStrips, EqualTheSameRowsOfAWholePaint)
{
    const StripCase& c = GetParam();
    const Framebuffer frame = PatternFrame(640, c.frameHeight);
    const PicturePlace place{PictureRect(c.windowW, c.windowH, PictureFit::Fill), c.filter};
    const Window whole = PaintedWindow(frame, place, c.windowW, c.windowH);
    const auto width = static_cast<std::size_t>(c.windowW);
    constexpr std::uint32_t kUnpainted = 0x87654321u;  // not PaintedWindow's mark, so a pixel both miss shows
    for (const int stripRows : {16, 7, 1}) {
        for (int top = 0; top < c.windowH; top += stripRows) {
            // One row more than the strip, which must stay as it was.
            std::vector<std::uint32_t> buffer((static_cast<std::size_t>(stripRows) + 1) * width, kUnpainted);
            PaintPictureStrip(frame, kDefaultPalette, place,
                              {{buffer.data(), c.windowW, stripRows, c.windowW * 4}, top, c.windowH});
            for (int y = top; y < top + stripRows; ++y) {
                for (int x = 0; x < c.windowW; ++x) {
                    const std::uint32_t want = y < c.windowH ? whole.At(x, y) : kBarColour;
                    ASSERT_EQ(buffer[static_cast<std::size_t>(y - top) * width + static_cast<std::size_t>(x)], want)
                        << x << "," << y << " in a strip of " << stripRows << " rows from " << top;
                }
            }
            for (std::size_t x = 0; x < width; ++x) {
                ASSERT_EQ(buffer[static_cast<std::size_t>(stripRows) * width + x], kUnpainted) << "past the strip from " << top;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PaintedStrips,
                         ::testing::Values(StripCase{"1x", 480, 640, 480},
                                           StripCase{"2x, with bars", 480, 1500, 960},
                                           StripCase{"EGA rows at 2x", 350, 1280, 960},
                                           StripCase{"below 1x", 480, 600, 450},
                                           StripCase{"sharp on 1366x768", 480, 1366, 768, PictureFilter::Sharp},
                                           StripCase{"EGA rows, sharp in a 980x860 window", 350, 980, 860,
                                                     PictureFilter::Sharp}));

}  // namespace
