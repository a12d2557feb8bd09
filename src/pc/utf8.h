#pragma once
// UTF-8, read one well-formed sequence at a time: the one decoder of the
// tree. The program's display texts are read with it while compiling
// (font/display_text.h), a typed value as the decoder parses it, and the
// hosts' texts from outside (a command line, a window title) at run time.
#include <cstddef>
#include <string_view>

// The length of the well-formed UTF-8 sequence at the start of `text`, and
// its code point; 0 when the first byte begins none (a stray continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
constexpr std::size_t Utf8SequenceAt(std::string_view text, char32_t& codePoint)
{
    if (text.empty()) return 0;
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t value = 0, smallest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}
