#pragma once
#include <array>
#include <cstdint>

#include "pc/host.h"

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// An EGA colour value: bits 0-2 add two thirds of blue, green, red; bits 3-5
// one third. Each channel therefore shows as 0, 85, 170 or 255.
constexpr Rgb EgaToRgb(std::uint8_t value)
{
    auto channel = [value](int strongBit, int weakBit) {
        return static_cast<std::uint8_t>(((value >> strongBit) & 1) * 170 + ((value >> weakBit) & 1) * 85);
    };
    return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

// The standard EGA palette: brown is 20, dark grey 56, the bright ones 57-63.
constexpr Palette kDefaultPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

static_assert(EgaToRgb(20) == Rgb{170, 85, 0});
static_assert(EgaToRgb(8) == Rgb{0, 0, 85});
static_assert(EgaToRgb(38) == Rgb{255, 170, 0});
static_assert(EgaToRgb(63) == Rgb{255, 255, 255});

// The 32-bit 0xAARRGGBB look of each palette entry, for presenting.
std::array<std::uint32_t, 16> PaletteToArgb(const Palette& palette);
