#pragma once
// The program's own glyphs for the display codes 0x80-0xFF, in code page 866
// layout: eight bytes a glyph, top row first, bit 7 the leftmost pixel.
#include <array>
#include <cstdint>

extern const std::array<std::uint8_t, 128 * 8> kUpperGlyphTable;
