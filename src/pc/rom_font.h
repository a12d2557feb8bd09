#pragma once
// The graphics interface's own 8x8 glyphs for the codes 0x00-0x7F: eight
// bytes a glyph, top row first, bit 7 the leftmost pixel.
#include <array>
#include <cstdint>

extern const std::array<std::uint8_t, 128 * 8> kRomFontLowerHalf;
