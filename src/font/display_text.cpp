/*
 * Converts strings of single-byte display codes to UTF-8. Each byte is mapped to one Unicode code
 * point, which is then appended as one, two or three bytes, so the output keeps the order of the
 * codes.
 */
#include "font/display_text.h"

#include <cstdint>

namespace {

// Code page 866 upper half as Unicode, with our own glyphs in their places.
char32_t CodePointOf(std::uint8_t code)
{
    if (code < 0x80) return code;
    if (code <= 0x9F) return U'\u0410' + (code - 0x80);
    if (code <= 0xAF) return U'\u0430' + (code - 0xA0);
    if (code >= 0xE0 && code <= 0xEF) return U'\u0440' + (code - 0xE0);
    if (code == 0xF9) return U'\u0457';
    // The special glyphs are searched before the shades, the full block and the blank, so an entry
    // for one of those codes wins; the letter ranges and 0xF9 above cannot be overridden here.
    for (const auto& glyph : display_text_detail::kSpecialGlyphs) {
        if (glyph.code == code) return glyph.codePoint;
    }
    if (code >= 0xB0 && code <= 0xB2) return U'\u2591' + (code - 0xB0);  // shades
    if (code == 0xDB) return U'\u2588';
    if (code == 0xFF) return U'\u00A0';
    return U'\u25A1';  // a box-drawing glyph: shown as a plain square
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string DisplayCodesToUtf8(std::string_view codes)
{
    std::string out;
    out.reserve(codes.size() * 2);
    for (const char ch : codes) AppendUtf8(out, CodePointOf(static_cast<std::uint8_t>(ch)));
    return out;
}
