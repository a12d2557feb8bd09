/*
 * Turns 0xRRGGBB colours into pixel values and lays rows of them out as bytes. DecomposedPixel
 * widens the colour to 16 bits a channel, finds the nearest level in each channel's table and
 * joins the shifted results, while NearestCell searches a whole colormap by distance. PackRow
 * takes finished pixel values, so the colours must be converted first.
 */
#include "hosts/visual_pixels.h"

#include <bit>
#include <cstdlib>
#include <limits>

Rgb16 Rgb16Of(std::uint32_t rgb)
{
    // Times 257 repeats the byte in both halves: 0x80 becomes 0x8080.
    const auto widen = [](std::uint32_t byte) { return static_cast<std::uint16_t>((byte & 0xFF) * 257); };
    return {widen(rgb >> 16), widen(rgb >> 8), widen(rgb)};
}

Channel LinearChannel(std::uint32_t mask)
{
    Channel channel{mask, {}};
    if (mask == 0) return channel;
    const std::uint32_t largest = mask >> std::countr_zero(mask);
    channel.levels.resize(largest + 1);
    for (std::uint32_t v = 0; v <= largest; ++v) {
        // Half the divisor is added to round to nearest: with a five-bit mask, value 1 gives 65550
        // / 31 = 2114.
        channel.levels[v] = static_cast<std::uint16_t>((v * 65535ull + largest / 2) / largest);
    }
    return channel;
}

std::uint32_t NearestLevel(const Channel& channel, std::uint16_t wanted)
{
    std::uint32_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::uint32_t v = 0; v < channel.levels.size(); ++v) {
        const int distance = std::abs(static_cast<int>(channel.levels[v]) - static_cast<int>(wanted));
        // Strictly less, so a tie keeps the lower value; an empty table gives 0.
        if (distance < bestDistance) {
            best = v;
            bestDistance = distance;
        }
    }
    return best;
}

std::uint32_t DecomposedPixel(const Channel& red, const Channel& green, const Channel& blue, std::uint32_t rgb)
{
    const Rgb16 wanted = Rgb16Of(rgb);
    const auto place = [](const Channel& channel, std::uint16_t level) -> std::uint32_t {
        // A zero mask has 32 trailing zeros, and shifting by that many is undefined.
        if (channel.mask == 0) return 0;
        return (NearestLevel(channel, level) << std::countr_zero(channel.mask)) & channel.mask;
    };
    return place(red, wanted.red) | place(green, wanted.green) | place(blue, wanted.blue);
}

std::uint32_t NearestCell(std::span<const Rgb16> cells, Rgb16 wanted)
{
    std::uint32_t best = 0;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (std::uint32_t i = 0; i < cells.size(); ++i) {
        // One squared difference can reach 65535 * 65535, too large for a 32-bit int.
        const long long r = cells[i].red - wanted.red, g = cells[i].green - wanted.green,
                        b = cells[i].blue - wanted.blue;
        const long long distance = r * r + g * g + b * b;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

bool CanPack(const RowLayout& layout)
{
    return layout.bitsPerPixel == 8 || layout.bitsPerPixel == 16 || layout.bitsPerPixel == 24 ||
           layout.bitsPerPixel == 32;
}

void PackRow(std::span<const std::uint32_t> pixels, const RowLayout& layout, std::uint8_t* out)
{
    // The division drops odd bits, so the layout must be one CanPack accepts. At 24 bits 0x123456
    // is written 12 34 56, or 56 34 12 least significant first.
    const int bytes = layout.bitsPerPixel / 8;
    for (const std::uint32_t pixel : pixels) {
        for (int i = 0; i < bytes; ++i) {
            // Byte i of the pixel in memory: the most significant first, or the least.
            const int shift = layout.mostSignificantFirst ? 8 * (bytes - 1 - i) : 8 * i;
            *out++ = static_cast<std::uint8_t>(pixel >> shift);
        }
    }
}
