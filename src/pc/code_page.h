#pragma once
// The display code page: code page 866 for the Cyrillic letters, plus the
// system's own glyphs in their places. One table, read both ways: a text is
// turned into codes with it while compiling, and codes back into UTF-8 for
// the text console and the screen reader.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace code_page_detail {

// `count` code points from `first` have the codes from `code` on.
struct Run {
    char32_t first;
    unsigned char code;
    unsigned char count;
};

inline constexpr std::array<Run, 19> kRuns{{
    {U'\u0410', 0x80, 32},  // А-Я
    {U'\u0430', 0xA0, 16},  // а-п
    {U'\u0440', 0xE0, 16},  // р-я
    {U'\u0457', 0xF9, 1},   // ї
    {U'\u2033', 0xFD, 1},   // ″ two ticks, quotation marks
    {U'\u201A', 0xFE, 1},   // ‚ comma on the base line
    {U'\u2191', 0xF2, 1},   // ↑
    {U'\u2193', 0xF3, 1},   // ↓
    {U'\u2190', 0xFB, 1},   // ←
    {U'\u2192', 0xFC, 1},   // →
    {U'\u00B1', 0xDF, 1},   // ±
    {U'\u00B7', 0xFA, 1},   // · filler dot
    {U'\u0401', 0xF0, 1},   // Ё
    {U'\u0451', 0xF1, 1},   // ё
    {U'\u0404', 0xF4, 1},   // Є
    {U'\u0454', 0xF5, 1},   // є
    {U'\u0406', 0xF6, 1},   // І
    {U'\u0456', 0xF7, 1},   // і
    {U'\u0407', 0xF8, 1},   // Ї
}};

// Codes the ROM font draws but no display text is written with: they only
// ever read back (shades, the full block, the blank).
inline constexpr std::array<Run, 3> kShownOnly{{
    {U'\u2591', 0xB0, 3},  // ░▒▓
    {U'\u2588', 0xDB, 1},  // █
    {U'\u00A0', 0xFF, 1},  // no-break space
}};

}  // namespace code_page_detail

// The display code of a character a text may be written with; a character
// without one throws, which stops a compile-time conversion.
constexpr unsigned char DisplayCodeOf(char32_t c)
{
    if (c < 0x80) return static_cast<unsigned char>(c);
    for (const auto& run : code_page_detail::kRuns) {
        if (c >= run.first && c < run.first + run.count) return static_cast<unsigned char>(run.code + (c - run.first));
    }
    throw "character has no display code";
}

namespace code_page_detail {
template <std::size_t N>
constexpr char32_t Find(const std::array<Run, N>& runs, std::uint8_t code)
{
    for (const auto& run : runs) {
        if (code >= run.code && code < run.code + run.count) return run.first + (code - run.code);
    }
    return 0;
}
}  // namespace code_page_detail

// The character a display code shows; a box-drawing code reads as a plain
// square.
constexpr char32_t CodePointOf(std::uint8_t code)
{
    if (code < 0x80) return code;
    if (const char32_t c = code_page_detail::Find(code_page_detail::kRuns, code)) return c;
    if (const char32_t c = code_page_detail::Find(code_page_detail::kShownOnly, code)) return c;
    return U'\u25A1';
}

// Display codes back to UTF-8.
std::string DisplayCodesToUtf8(std::string_view codes);
