#pragma once
// The frame as a host shows it: through its palette, scaled into the
// picture's rectangle of a 32-bit window image by the picture's filter, with
// black bars everywhere the picture does not go. The same for every host
// that draws the window's pixels itself.
#include <cstdint>

#include "hosts/draw_rect.h"
#include "pc/host.h"

// A 32-bit image, 0xAARRGGBB a pixel (a window surface, a DIB section).
struct ArgbImage {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitchBytes = 0;  // from one row's start to the next
};

constexpr std::uint32_t kBarColour = 0xFF000000u;

// Paints every pixel of `out`: frame pixel (fx, fy) becomes a solid block
// at the columns and rows ShownToFrame maps to it inside `picture`, the rest
// of the image black. A picture reaching outside the image is cut to it.
void ScaleFrameToArgb(const Framebuffer& frame, const Palette& palette, DrawRect picture, ArgbImage out);

// Window rows, `count` of them from `top`.
struct WindowRows {
    int top = 0;
    int count = 0;
};

// Paints only the window rows that show frame rows firstRow to
// firstRow + rowCount - 1, inside the picture (the bars and every other row
// stay as they are), as ScaleFrameToArgb paints them; returns those rows. A
// host whose window keeps its pixels repaints what a key changed this way.
WindowRows ScaleFrameRowsToArgb(const Framebuffer& frame, const Palette& palette, DrawRect picture, ArgbImage out,
                                int firstRow, int rowCount);

// As the two above, by the place's filter: nearest neighbour exactly as
// they paint, or sharp (hosts/sharp_taps.h) across and down. A changed frame
// row touches the window rows of its own core and the blended row on
// either side of it, no more.
void PaintPicture(const Framebuffer& frame, const Palette& palette, PicturePlace place, ArgbImage out);
WindowRows PaintPictureRows(const Framebuffer& frame, const Palette& palette, PicturePlace place, ArgbImage out,
                            int firstRow, int rowCount);

// The window rows PaintPictureRows paints for those frame rows, in a window
// of that size, without painting them.
WindowRows WindowRowsShowing(const Framebuffer& frame, PicturePlace place, int windowW, int windowH, int firstRow,
                             int rowCount);

// A few whole rows of a window, for a host whose display keeps the window's
// pixels and which sends them a strip at a time, keeping no image of the
// whole window: `rows` holds window rows top to top + rows.height - 1 of a
// window rows.width wide and windowHeight tall (its first row is window row
// top).
struct WindowStrip {
    ArgbImage rows;
    int top = 0;
    int windowHeight = 0;
};

// Paints every pixel of the strip as PaintPicture paints those rows of the
// whole window, bars included; rows below the window's last come out black.
void PaintPictureStrip(const Framebuffer& frame, const Palette& palette, PicturePlace place, const WindowStrip& out);
