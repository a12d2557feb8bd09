#pragma once
// Glyphs drawn in the source: strips of eight text lines, one pixel row of
// several glyphs a line, '#' a set pixel and '.' a clear one, glyphs side by
// side separated by a space. Lines starting with ';' are labels. Parsed while
// compiling; a malformed sheet or a wrong glyph count stops the build.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace glyph_sheet_detail {

constexpr std::size_t CountTokens(std::string_view line)
{
    std::size_t tokens = 0;
    bool inToken = false;
    for (const char c : line) {
        const bool space = c == ' ' || c == '\t';
        if (!space && !inToken) ++tokens;
        inToken = !space;
    }
    return tokens;
}

constexpr std::string_view Token(std::string_view line, std::size_t index)
{
    std::size_t at = 0;
    for (std::size_t t = 0;; ++t) {
        while (at < line.size() && line[at] == ' ') ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ') ++end;
        if (t == index) return line.substr(at, end - at);
        at = end;
    }
}

constexpr std::uint8_t RowBits(std::string_view token)
{
    if (token.size() != 8) throw "a glyph row must be 8 pixels wide";
    std::uint8_t bits = 0;
    for (const char c : token) {
        if (c != '#' && c != '.') throw "a glyph row holds only '#' and '.'";
        bits = static_cast<std::uint8_t>(bits << 1 | (c == '#'));
    }
    return bits;
}

}  // namespace glyph_sheet_detail

template <std::size_t GlyphCount>
consteval std::array<std::uint8_t, GlyphCount * 8> ParseGlyphSheet(std::string_view sheet)
{
    using namespace glyph_sheet_detail;
    std::array<std::uint8_t, GlyphCount * 8> out{};
    std::array<std::string_view, 8> strip{};
    std::size_t linesInStrip = 0, glyphs = 0, at = 0;
    while (at < sheet.size()) {
        std::size_t end = sheet.find('\n', at);
        if (end == std::string_view::npos) end = sheet.size();
        const std::string_view line = sheet.substr(at, end - at);
        at = end + 1;
        if (CountTokens(line) == 0 || line.find(';') != std::string_view::npos) continue;
        strip[linesInStrip++] = line;
        if (linesInStrip < 8) continue;
        const std::size_t width = CountTokens(strip[0]);
        for (std::size_t row = 0; row < 8; ++row) {
            if (CountTokens(strip[row]) != width) throw "every line of a strip holds the same number of glyphs";
        }
        for (std::size_t g = 0; g < width; ++g) {
            if (glyphs == GlyphCount) throw "more glyphs than expected";
            for (std::size_t row = 0; row < 8; ++row) out[glyphs * 8 + row] = RowBits(Token(strip[row], g));
            ++glyphs;
        }
        linesInStrip = 0;
    }
    if (linesInStrip != 0) throw "a strip must have 8 lines";
    if (glyphs != GlyphCount) throw "fewer glyphs than expected";
    return out;
}
