#pragma once
// Display texts: strings of single-byte codes of the display code page
// (see pc/code_page.h).
// They are written in the source in UTF-8 as "..."_dt and turned into codes
// while compiling; a character without a display code stops the build.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "pc/code_page.h"
#include "pc/utf8.h"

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
    char32_t codePoint = 0;
    const std::size_t length = Utf8SequenceAt(std::string_view(s + at, size - at), codePoint);
    if (length == 0) throw "malformed UTF-8";
    return {codePoint, length};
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
        out.codes[i] = static_cast<char>(DisplayCodeOf(decoded.codePoint));
        at += decoded.length;
    }
    return out;
}

