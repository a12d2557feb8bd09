// What a host repaints after a key: the frame rows that changed since it
// last showed the frame, and nothing but them.
#include <gtest/gtest.h>

#include "hosts/changed_rows.h"
#include "pc/ega_colour.h"

namespace {

Framebuffer Blank(int width, int height)
{
    Framebuffer frame;
    frame.width = static_cast<std::int16_t>(width);
    frame.height = static_cast<std::int16_t>(height);
    frame.pixels.assign(static_cast<std::size_t>(width) * height, 1);
    return frame;
}

using Span = ChangedRows::Span;

TEST(ChangedRows, FromTheFirstToTheLastRowThatDiffers)
{
    ChangedRows rows;
    Framebuffer frame = Blank(640, 480);
    EXPECT_EQ(rows.Take(frame, kDefaultPalette), (Span{0, 480}));  // nothing shown yet
    EXPECT_EQ(rows.Take(frame, kDefaultPalette), (Span{0, 0}));
    frame.pixels[20 * 640 + 639] = 15;  // the last pixel of row 20
    frame.pixels[33 * 640] = 15;        // the first of row 33
    EXPECT_EQ(rows.Take(frame, kDefaultPalette), (Span{20, 14}));
    EXPECT_EQ(rows.Take(frame, kDefaultPalette), (Span{0, 0}));  // taken: now the shown frame
    frame.pixels[479 * 640 + 5] = 2;
    EXPECT_EQ(rows.Take(frame, kDefaultPalette), (Span{479, 1}));
    frame.pixels[0] = 2;
    EXPECT_EQ(rows.Take(frame, kDefaultPalette), (Span{0, 1}));
}

TEST(ChangedRows, EveryRowWhenThePaletteOrTheSizeChangedOrTheWindowForgot)
{
    ChangedRows rows;
    const Framebuffer frame = Blank(640, 480);
    rows.Take(frame, kDefaultPalette);
    Palette palette = kDefaultPalette;
    palette[3] = 60;  // the same indexes look different
    EXPECT_EQ(rows.Take(frame, palette), (Span{0, 480}));
    EXPECT_EQ(rows.Take(frame, palette), (Span{0, 0}));
    rows.Forget();
    EXPECT_EQ(rows.Take(frame, palette), (Span{0, 480}));
    EXPECT_EQ(rows.Take(Blank(640, 350), palette), (Span{0, 350}));
}

// Every change of one pixel to any other colour, at every place in rows of
// several lengths, and two neighbours swapped, counts.
TEST(ChangedRows, EveryChangeOfARowCounts)
{
    for (const int width : {13, 16, 640}) {
        ChangedRows rows;
        Framebuffer frame = Blank(width, 3);
        for (int x = 0; x < width; ++x) frame.pixels[static_cast<std::size_t>(width + x)] = static_cast<std::uint8_t>(x % 16);
        rows.Take(frame, kDefaultPalette);
        for (int x = 0; x < width; ++x) {
            std::uint8_t& pixel = frame.pixels[static_cast<std::size_t>(width + x)];
            const std::uint8_t was = pixel;
            for (int colour = 0; colour < 16; ++colour) {
                if (colour == was) continue;
                pixel = static_cast<std::uint8_t>(colour);
                ASSERT_EQ(rows.Take(frame, kDefaultPalette), (Span{1, 1})) << width << " wide, x " << x << " to " << colour;
            }
            pixel = was;
            ASSERT_EQ(rows.Take(frame, kDefaultPalette), (Span{1, 1})) << width << " wide, x " << x << " back";
            if (x + 1 < width) {
                std::swap(pixel, frame.pixels[static_cast<std::size_t>(width + x + 1)]);
                ASSERT_EQ(rows.Take(frame, kDefaultPalette), (Span{1, 1})) << width << " wide, " << x << " swapped";
                std::swap(pixel, frame.pixels[static_cast<std::size_t>(width + x + 1)]);
                rows.Take(frame, kDefaultPalette);
            }
        }
    }
}

}  // namespace
