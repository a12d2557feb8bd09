#include "hosts/sdl/x11/compound_text.h"

#include <cstdint>

#include "pc/utf8.h"

namespace {

// Designates the right half of a character set into GR: ESC - F.
constexpr char kLatin1Final = 0x41;
constexpr char kCyrillicFinal = 0x4C;

// The ISO 8859-5 byte of a Cyrillic letter, 0 when it has none.
std::uint8_t Iso8859_5(char32_t code)
{
    if (code >= 0x0401 && code <= 0x045F && code != 0x040D && code != 0x0450 && code != 0x045D) {
        return static_cast<std::uint8_t>(code - 0x0360);
    }
    if (code == 0x2116) return 0xF0;  // №
    return 0;
}

}  // namespace

std::string CompoundTextOf(std::string_view utf8)
{
    std::string out;
    char designated = kLatin1Final;  // compound text starts with Latin-1 in GR
    auto designate = [&](char set) {
        if (designated == set) return;
        out += {'\x1b', '\x2d', set};
        designated = set;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t code = U'\uFFFD';  // a malformed byte: shown as '?'
        const std::size_t length = Utf8SequenceAt(utf8.substr(at), code);
        at += length == 0 ? 1 : length;
        if (code == '\t' || code == '\n' || (code >= 0x20 && code < 0x7F)) {
            out += static_cast<char>(code);
        } else if (code >= 0xA0 && code <= 0xFF) {
            designate(kLatin1Final);
            out += static_cast<char>(code);
        } else if (const std::uint8_t byte = Iso8859_5(code); byte != 0) {
            designate(kCyrillicFinal);
            out += static_cast<char>(byte);
        } else {
            out += '?';
        }
    }
    return out;
}
