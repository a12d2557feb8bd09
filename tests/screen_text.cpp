#include "screen_text.h"

#include <map>

#include "font/glyph_table.h"
#include "pc/rom_font.h"

namespace {

using Cell = std::array<std::uint8_t, 8>;

const std::map<Cell, char>& CodesByGlyph()
{
    static const std::map<Cell, char> codes = [] {
        std::map<Cell, char> m;
        auto add = [&](int code) {
            Cell cell{};
            for (int r = 0; r < 8; ++r) {
                cell[r] = code < 0x80 ? kRomFontLowerHalf[code * 8 + r] : kUpperGlyphTable[(code - 0x80) * 8 + r];
            }
            m.emplace(cell, static_cast<char>(code));  // the first code with a glyph wins
        };
        // Latin and Cyrillic letters may share a glyph (А and A); the texts
        // read back are Russian, so the Cyrillic code comes first.
        for (int c = 0x20; c < 0x41; ++c) add(c);
        for (int c = 0x80; c <= 0xFF; ++c) add(c);
        for (int c = 0x41; c < 0x7F; ++c) add(c);
        return m;
    }();
    return codes;
}

}  // namespace

std::string ReadScreenText(const Framebuffer& frame, int x, int y, std::uint8_t colour, int cells)
{
    std::string text;
    for (int i = 0; i < cells; ++i) {
        Cell cell{};
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const int px = x + i * 8 + c, py = y + r;
                const bool set = px < frame.width && py < frame.height && frame.At(px, py) == colour;
                cell[r] = static_cast<std::uint8_t>(cell[r] << 1 | set);
            }
        }
        const auto found = CodesByGlyph().find(cell);
        text += found == CodesByGlyph().end() ? '?' : found->second;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
