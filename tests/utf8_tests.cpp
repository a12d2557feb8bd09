// The one UTF-8 decoder, which the display texts (while compiling), a typed
// value and the hosts' texts from outside all read with: each well-formed
// sequence at its length and code point, and every malformed start refused.
#include <gtest/gtest.h>

#include <string_view>

#include "pc/utf8.h"

namespace {

struct SequenceCase {
    const char* what;
    std::string_view text;
    std::size_t length;  // 0: refused
    char32_t codePoint;
};

TEST(Utf8SequenceAt, ReadsEachWellFormedSequenceAndRefusesTheRest)
{
    using namespace std::string_view_literals;
    const SequenceCase cases[] = {
        {"NUL", "\0x"sv, 1, 0},
        {"ASCII, the rest left", "az", 1, U'a'},
        {"DEL", "\x7f", 1, 0x7F},
        {"two bytes, the lowest", "\xc2\x80", 2, 0x80},
        {"Cyrillic", "\xd0\xaf", 2, U'\u042F'},
        {"two bytes, the highest", "\xdf\xbf", 2, 0x7FF},
        {"three bytes, the lowest", "\xe0\xa0\x80", 3, 0x800},
        {"just below the surrogates", "\xed\x9f\xbf", 3, 0xD7FF},
        {"the ohm sign", "\xe2\x84\xa6", 3, 0x2126},
        {"three bytes, the highest", "\xef\xbf\xbf", 3, 0xFFFF},
        {"four bytes, the lowest", "\xf0\x90\x80\x80", 4, 0x10000},
        {"the last code point", "\xf4\x8f\xbf\xbf", 4, 0x10FFFF},
        {"empty", "", 0, 0},
        {"a stray continuation byte", "\x80", 0, 0},
        {"an overlong two-byte lead", "\xc0\xaf", 0, 0},
        {"an overlong two-byte lead, C1", "\xc1\xbf", 0, 0},
        {"an overlong three-byte form", "\xe0\x80\xaf", 0, 0},
        {"an overlong four-byte form", "\xf0\x8f\xbf\xbf", 0, 0},
        {"a surrogate", "\xed\xa0\x80", 0, 0},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", 0, 0},
        {"a lead past F4", "\xf5\x80\x80\x80", 0, 0},
        {"FF", "\xff", 0, 0},
        {"cut short", "\xe2\x84", 0, 0},
        {"a continuation that is not", "\xe2\x28\xa1", 0, 0},
        {"four bytes, the last not a continuation", "\xf0\x90\x80\x41", 0, 0},
    };
    for (const SequenceCase& c : cases) {
        char32_t codePoint = 0xFFFFFF;
        EXPECT_EQ(Utf8SequenceAt(c.text, codePoint), c.length) << c.what;
        if (c.length > 0) {
            EXPECT_EQ(codePoint, c.codePoint) << c.what;
        }
    }
}

// The display texts are turned into codes while compiling, through this
// same decoder.
constexpr char32_t CodePointWhileCompiling(std::string_view text)
{
    char32_t codePoint = 0;
    return Utf8SequenceAt(text, codePoint) > 0 ? codePoint : 0;
}
static_assert(CodePointWhileCompiling("\xd1\x91") == U'\u0451');
static_assert(CodePointWhileCompiling("\xed\xa0\x80") == 0);

}  // namespace
