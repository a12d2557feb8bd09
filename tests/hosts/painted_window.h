#pragma once
// What the scaler's tests paint: a frame whose pixels can be traced back
// from the window, and the window painted with it.
#include <cstdint>
#include <vector>

#include "hosts/picture_scaler.h"
#include "pc/ega_colour.h"

// A frame whose neighbouring pixels, rows and columns all differ, so a block
// of the window can be told from its neighbours and traced back to its pixel.
inline Framebuffer PatternFrame(int width, int height)
{
    Framebuffer frame;
    frame.width = static_cast<std::int16_t>(width);
    frame.height = static_cast<std::int16_t>(height);
    frame.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>((x + 5 * y) % 16);
        }
    }
    return frame;
}

struct Window {
    int width, height;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The window after one whole paint, every pixel first set to a colour the
// scaler never paints, so a pixel it missed shows.
inline Window PaintedWindow(const Framebuffer& frame, PicturePlace place, int width, int height)
{
    Window window{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0x12345678u)};
    PaintPicture(frame, kDefaultPalette, place, {window.pixels.data(), width, height, width * 4});
    return window;
}
