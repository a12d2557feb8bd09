// A text from outside echoed on a terminal: what the terminal would act on
// (controls, line breaks, every bidi control) as an escape, malformed UTF-8
// as its bytes, everything else as typed.
#include <gtest/gtest.h>

#include <string>

#include "hosts/terminal_text.h"

namespace {

struct EchoCase {
    const char* what;
    const char* text;
    const char* shown;
};

TEST(TerminalSafe, EscapesWhatTheTerminalWouldActOn)
{
    const EchoCase cases[] = {
        {"escape sequence", "\x1b[2J", "\\e[2J"},
        {"line end", "a\r\nb", "a\\r\\nb"},
        {"C1 control, as UTF-8", "\xc2\x85", "\\u0085"},
        {"C1 control, as a lone byte", "\x85", "\\x85"},
        {"backslash", "a\\nb", "a\\\\nb"},
        {"line separator", "a\xe2\x80\xa8" "b", "a\\u2028b"},
        {"paragraph separator", "\xe2\x80\xa9", "\\u2029"},
        // Every bidi control, U+061C among them.
        {"arabic letter mark", "\xd8\x9c" "txt", "\\u061Ctxt"},
        {"left-to-right mark", "\xe2\x80\x8e", "\\u200E"},
        {"right-to-left mark", "\xe2\x80\x8f", "\\u200F"},
        {"left-to-right embedding", "\xe2\x80\xaa", "\\u202A"},
        {"right-to-left embedding", "\xe2\x80\xab", "\\u202B"},
        {"pop directional formatting", "\xe2\x80\xac", "\\u202C"},
        {"left-to-right override", "\xe2\x80\xad", "\\u202D"},
        {"right-to-left override", "\xe2\x80\xae", "\\u202E"},
        {"left-to-right isolate", "\xe2\x81\xa6", "\\u2066"},
        {"right-to-left isolate", "\xe2\x81\xa7", "\\u2067"},
        {"first strong isolate", "\xe2\x81\xa8", "\\u2068"},
        {"pop directional isolate", "\xe2\x81\xa9", "\\u2069"},
        // Their neighbours are plain text.
        {"arabic semicolon", "\xd8\x9b", "\xd8\x9b"},
        {"arabic triple dot", "\xd8\x9d", "\xd8\x9d"},
        {"zero width joiner", "\xe2\x80\x8d", "\xe2\x80\x8d"},
        {"narrow no-break space", "\xe2\x80\xaf", "\xe2\x80\xaf"},
        {"invisible plus", "\xe2\x81\xa4", "\xe2\x81\xa4"},
        {"inhibit symmetric swapping", "\xe2\x81\xaa", "\xe2\x81\xaa"},
        {"cyrillic", "\xd1\x88\xd0\xba\xd0\xb0\xd0\xbb\xd0\xb0", "\xd1\x88\xd0\xba\xd0\xb0\xd0\xbb\xd0\xb0"},
        {"overlong form", "\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
        {"empty", "", ""},
    };
    for (const EchoCase& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.shown) << c.what;
}

TEST(TerminalSafe, CutsAfterItsColumnsNeverInsideAnEscape)
{
    const std::string full(kEchoColumns, 'x');
    EXPECT_EQ(TerminalSafe(full), full);
    EXPECT_EQ(TerminalSafe(full + "y"), full + "...");
    // A six-column escape that would end past the last column is left out whole.
    const std::string almost(kEchoColumns - 3, 'x');
    EXPECT_EQ(TerminalSafe(almost + "\xd8\x9c"), almost + "...");
}

}  // namespace
