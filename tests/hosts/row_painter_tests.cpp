// The painter every host keeps its window's picture with: after a key, only
// the window rows of the frame rows that changed are painted and handed on,
// and the window ends up exactly as a whole repaint would leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hosts/row_painter.h"
#include "pc/ega_colour.h"

namespace {

struct Window {
    int width, height;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0x12345678u);
    ArgbImage Image() { return {pixels.data(), width, height, width * 4}; }
};

Framebuffer Frame(int width, int height, std::uint8_t colour)
{
    Framebuffer frame;
    frame.width = static_cast<std::int16_t>(width);
    frame.height = static_cast<std::int16_t>(height);
    frame.pixels.assign(static_cast<std::size_t>(width) * height, colour);
    return frame;
}

// What a whole repaint of `frame` at `picture` gives a window of that size.
std::vector<std::uint32_t> Whole(const Framebuffer& frame, const Palette& palette, PicturePlace picture, int w, int h)
{
    Window window{w, h};
    PaintPicture(frame, palette, picture, window.Image());
    return window.pixels;
}

constexpr PicturePlace kDoubled{{0, 0, 1280, 960}, PictureFilter::Nearest};
using Scope = RowPainter::Scope;

TEST(RowPainter, AfterAKeyPaintsOnlyTheChangedRowsAndMatchesAWholeRepaint)
{
    RowPainter painter;
    Window window{1280, 960};
    Framebuffer frame = Frame(640, 480, 1);
    const WindowRows first = painter.Paint(&frame, &kDefaultPalette, kDoubled, window.Image(), Scope::ChangedRows);
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.count, 960);
    EXPECT_EQ(window.pixels, Whole(frame, kDefaultPalette, kDoubled, 1280, 960));

    // Nothing changed: nothing painted, nothing to hand on.
    window.pixels[0] = 0xDEADBEEFu;  // a mark that a repaint would overwrite
    EXPECT_EQ(painter.Paint(&frame, &kDefaultPalette, kDoubled, window.Image(), Scope::ChangedRows).count, 0);
    EXPECT_EQ(window.pixels[0], 0xDEADBEEFu);

    // Frame rows 100 to 102 changed: window rows 200 to 205, and only they.
    frame.pixels[100 * 640 + 7] = 14;
    frame.pixels[102 * 640 + 600] = 14;
    const WindowRows changed = painter.Paint(&frame, &kDefaultPalette, kDoubled, window.Image(), Scope::ChangedRows);
    EXPECT_EQ(changed.top, 200);
    EXPECT_EQ(changed.count, 6);
    EXPECT_EQ(window.pixels[0], 0xDEADBEEFu);
    window.pixels[0] = Whole(frame, kDefaultPalette, kDoubled, 1280, 960)[0];
    EXPECT_EQ(window.pixels, Whole(frame, kDefaultPalette, kDoubled, 1280, 960));
}

// A window whose pixels the display keeps is painted a strip at a time:
// the painter names the rows, and those strips over what the window showed
// give the whole repaint.
TEST(RowPainter, NamesTheRowsToShowWhereTheDisplayKeepsTheWindow)
{
    RowPainter painter;
    Framebuffer frame = Frame(640, 480, 1);
    const WindowRows first = painter.RowsToShow(&frame, &kDefaultPalette, kDoubled, 1280, 960, Scope::ChangedRows);
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.count, 960);
    std::vector<std::uint32_t> window = Whole(frame, kDefaultPalette, kDoubled, 1280, 960);
    EXPECT_EQ(painter.RowsToShow(&frame, &kDefaultPalette, kDoubled, 1280, 960, Scope::ChangedRows).count, 0);

    frame.pixels[100 * 640 + 7] = 14;
    frame.pixels[102 * 640 + 600] = 14;
    const WindowRows changed = painter.RowsToShow(&frame, &kDefaultPalette, kDoubled, 1280, 960, Scope::ChangedRows);
    EXPECT_EQ(changed.top, 200);
    EXPECT_EQ(changed.count, 6);
    for (int top = changed.top; top < changed.top + changed.count; top += 4) {
        const int rows = std::min(4, changed.top + changed.count - top);
        PaintPictureStrip(frame, kDefaultPalette, kDoubled,
                          {{&window[static_cast<std::size_t>(top) * 1280], 1280, rows, 1280 * 4}, top, 960});
    }
    EXPECT_EQ(window, Whole(frame, kDefaultPalette, kDoubled, 1280, 960));
}

// Whatever makes the window's pixels stale paints all of them again.
TEST(RowPainter, PaintsEverythingWhenTheWindowLostWhatItShowed)
{
    struct Case {
        const char* what;
        int width, height;
        PicturePlace picture;
        Scope scope;
        bool otherImage;
        bool forget;
    };
    const Case cases[] = {
        {"the host says so (an expose)", 1280, 960, kDoubled, Scope::Whole, false, false},
        {"a new size", 1300, 960, {10, 0, 1280, 960}, Scope::ChangedRows, false, false},
        {"the picture moved", 1280, 960, {0, 0, 640, 480}, Scope::ChangedRows, false, false},
        {"the same place, scaled sharp", 1280, 960, {{0, 0, 1280, 960}, PictureFilter::Sharp}, Scope::ChangedRows, false, false},
        {"another image of the same size", 1280, 960, kDoubled, Scope::ChangedRows, true, false},
        {"forgotten", 1280, 960, kDoubled, Scope::ChangedRows, false, true},
    };
    const Framebuffer frame = Frame(640, 480, 3);
    for (const Case& c : cases) {
        RowPainter painter;
        Window window{1280, 960};
        painter.Paint(&frame, &kDefaultPalette, kDoubled, window.Image(), Scope::ChangedRows);
        if (c.forget) painter.Forget();
        Window next{c.width, c.height};
        Window& target = c.otherImage || c.width != 1280 ? next : window;
        if (&target == &window) window.pixels.assign(window.pixels.size(), 0x12345678u);
        const WindowRows rows = painter.Paint(&frame, &kDefaultPalette, c.picture, target.Image(), c.scope);
        EXPECT_EQ(rows.top, 0) << c.what;
        EXPECT_EQ(rows.count, c.height) << c.what;
        EXPECT_EQ(target.pixels, Whole(frame, kDefaultPalette, c.picture, c.width, c.height)) << c.what;

        // The same where the display keeps the window, which has no image to change.
        if (c.otherImage) continue;
        RowPainter kept;
        kept.RowsToShow(&frame, &kDefaultPalette, kDoubled, 1280, 960, Scope::ChangedRows);
        if (c.forget) kept.Forget();
        const WindowRows shown = kept.RowsToShow(&frame, &kDefaultPalette, c.picture, c.width, c.height, c.scope);
        EXPECT_EQ(shown.top, 0) << c.what << ", kept by the display";
        EXPECT_EQ(shown.count, c.height) << c.what << ", kept by the display";
    }
}

TEST(RowPainter, BeforeTheFirstFrameTheWindowIsBlack)
{
    RowPainter painter;
    Window window{700, 500};
    const WindowRows rows = painter.Paint(nullptr, nullptr, {30, 10, 640, 480}, window.Image(), Scope::Whole);
    EXPECT_EQ(rows.count, 500);
    EXPECT_EQ(window.pixels, std::vector<std::uint32_t>(700 * 500, kBarColour));
    // The first frame then paints in full, bars and all.
    const Framebuffer frame = Frame(640, 480, 15);
    EXPECT_EQ(painter.Paint(&frame, &kDefaultPalette, {30, 10, 640, 480}, window.Image(), Scope::ChangedRows).count, 500);
    EXPECT_EQ(window.pixels, Whole(frame, kDefaultPalette, {30, 10, 640, 480}, 700, 500));
}

}  // namespace
