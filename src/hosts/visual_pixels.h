#pragma once
// Colours as an X visual stores them, for windows SDL cannot draw into (a
// 30-bit deep-colour visual, 8-bit ones): the pixel value of a 0xRRGGBB
// colour, and a row of pixel values laid out as the server's image format
// has them. No X calls here; x11_picture.cpp feeds in what the server says.
#include <cstdint>
#include <span>
#include <vector>

// A colour at X's 16 bits a channel.
struct Rgb16 {
    std::uint16_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb16&) const = default;
};

Rgb16 Rgb16Of(std::uint32_t rgb);  // 0xRRGGBB, 255 becoming 65535

// One channel of a TrueColor or DirectColor visual: where its bits sit in
// a pixel value, and the intensity each of its values shows.
struct Channel {
    std::uint32_t mask = 0;
    std::vector<std::uint16_t> levels;  // levels[v]: what channel value v shows, 0 to 65535
};

// A channel whose values show evenly spaced intensities, from black at 0 to
// full at all bits set: a TrueColor visual's, or a DirectColor one's ramp.
Channel LinearChannel(std::uint32_t mask);

// The channel value whose level is nearest `wanted`.
std::uint32_t NearestLevel(const Channel& channel, std::uint16_t wanted);

// The pixel value of `rgb` on a visual with these three channels.
std::uint32_t DecomposedPixel(const Channel& red, const Channel& green, const Channel& blue, std::uint32_t rgb);

// The colormap cell nearest `wanted`, for a visual whose cells are fixed or
// taken: the index in `cells`.
std::uint32_t NearestCell(std::span<const Rgb16> cells, Rgb16 wanted);

// The layout of an image row, as the server's ZPixmap format gives it.
struct RowLayout {
    int bitsPerPixel = 32;   // 8, 16, 24 or 32 are packed here
    bool mostSignificantFirst = false;  // the image's byte order
};

bool CanPack(const RowLayout& layout);

// Writes `pixels` into `out` in `layout`; `out` holds at least
// pixels.size() * bitsPerPixel / 8 bytes.
void PackRow(std::span<const std::uint32_t> pixels, const RowLayout& layout, std::uint8_t* out);
