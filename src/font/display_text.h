#pragma once
// Display texts: strings of single-byte codes of the display code page
// (code page 866 for the Cyrillic letters, plus eight glyphs of our own).
// They are written in the source in UTF-8 as "..."_dt and turned into codes
// while compiling; a character without a display code stops the build.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// A display text as the program stores it: at most maxCodes codes, and an
// assignment cuts a longer text.
using DisplayText = std::string;

inline void AssignCut(DisplayText& target, std::string_view codes, std::size_t maxCodes = 255)
{
    target.assign(codes.substr(0, maxCodes));
}

namespace display_text_detail {

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

constexpr Decoded DecodeUtf8(const char* s, std::size_t at, std::size_t size)
{
    const auto b0 = static_cast<unsigned char>(s[at]);
    auto next = [&](std::size_t i) {
        if (at + i >= size) throw "truncated UTF-8 sequence";
        const auto b = static_cast<unsigned char>(s[at + i]);
        if ((b & 0xC0) != 0x80) throw "bad UTF-8 continuation byte";
        return static_cast<char32_t>(b & 0x3F);
    };
    if (b0 < 0x80) return {b0, 1};
    if ((b0 & 0xE0) == 0xC0) return {static_cast<char32_t>(b0 & 0x1F) << 6 | next(1), 2};
    if ((b0 & 0xF0) == 0xE0) return {static_cast<char32_t>(b0 & 0x0F) << 12 | next(1) << 6 | next(2), 3};
    throw "character outside the display code page";
}

// The system's own glyphs and where they live.
struct SpecialGlyph {
    char32_t codePoint;
    unsigned char code;
};
inline constexpr std::array<SpecialGlyph, 15> kSpecialGlyphs{{
    {U'\u2033', 0xFD},  // ″ two ticks, quotation marks
    {U'\u201A', 0xFE},  // ‚ comma on the base line
    {U'\u2191', 0xF2},  // ↑
    {U'\u2193', 0xF3},  // ↓
    {U'\u2190', 0xFB},  // ←
    {U'\u2192', 0xFC},  // →
    {U'\u00B1', 0xDF},  // ±
    {U'\u00B7', 0xFA},  // · filler dot
    {U'\u0401', 0xF0},  // Ё
    {U'\u0451', 0xF1},  // ё
    {U'\u0404', 0xF4},  // Є
    {U'\u0454', 0xF5},  // є
    {U'\u0406', 0xF6},  // І
    {U'\u0456', 0xF7},  // і
    {U'\u0407', 0xF8},  // Ї
}};

constexpr unsigned char DisplayCodeOf(char32_t c)
{
    if (c < 0x80) return static_cast<unsigned char>(c);
    if (c >= U'\u0410' && c <= U'\u042F') return static_cast<unsigned char>(0x80 + (c - U'\u0410'));  // А-Я
    if (c >= U'\u0430' && c <= U'\u043F') return static_cast<unsigned char>(0xA0 + (c - U'\u0430'));  // а-п
    if (c >= U'\u0440' && c <= U'\u044F') return static_cast<unsigned char>(0xE0 + (c - U'\u0440'));  // р-я
    if (c == U'\u0457') return 0xF9;                                                                  // ї
    for (const auto& glyph : kSpecialGlyphs) {
        if (glyph.codePoint == c) return glyph.code;
    }
    throw "character has no display code";
}

template <std::size_t N>
struct Utf8Literal {
    char bytes[N];
    consteval Utf8Literal(const char (&s)[N])
    {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
    constexpr std::size_t CodeCount() const
    {
        std::size_t count = 0;
        for (std::size_t at = 0; at + 1 < N; at += DecodeUtf8(bytes, at, N - 1).length) ++count;
        return count;
    }
};

}  // namespace display_text_detail

// A display text fixed while compiling.
template <std::size_t N>
struct DisplayCodes {
    std::array<char, N> codes{};
    static constexpr std::size_t size() { return N; }
    constexpr std::string_view view() const { return {codes.data(), N}; }
    constexpr operator std::string_view() const { return view(); }
};

template <display_text_detail::Utf8Literal S>
consteval auto operator""_dt()
{
    constexpr std::size_t count = S.CodeCount();
    DisplayCodes<count> out;
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto decoded = display_text_detail::DecodeUtf8(S.bytes, at, sizeof(S.bytes) - 1);
        out.codes[i] = static_cast<char>(display_text_detail::DisplayCodeOf(decoded.codePoint));
        at += decoded.length;
    }
    return out;
}

// Back to UTF-8, for the text console.
std::string DisplayCodesToUtf8(std::string_view codes);
