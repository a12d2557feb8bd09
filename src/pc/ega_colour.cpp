/*
 * Expands the sixteen palette values to opaque 32-bit words; the value 20, for example, becomes
 * 0xFFAA5500.
 */
#include "pc/ega_colour.h"

#include <cstddef>

std::array<std::uint32_t, 16> PaletteToArgb(const Palette& palette)
{
    std::array<std::uint32_t, 16> argb{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Rgb rgb = EgaToRgb(palette[i]);
        argb[i] = 0xFF000000u | static_cast<std::uint32_t>(rgb.r) << 16 | static_cast<std::uint32_t>(rgb.g) << 8 | rgb.b;
    }
    return argb;
}
