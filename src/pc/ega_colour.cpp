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

void ConvertFrameToArgb(const Framebuffer& frame, const Palette& palette, std::uint32_t* out, int pitchBytes)
{
    const auto argb = PaletteToArgb(palette);
    for (int y = 0; y < frame.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * pitchBytes);
        const std::uint8_t* in = &frame.pixels[static_cast<std::size_t>(y) * frame.width];
        for (int x = 0; x < frame.width; ++x) row[x] = argb[in[x] & 15];
    }
}
