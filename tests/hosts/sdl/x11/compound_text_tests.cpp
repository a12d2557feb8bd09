// The legacy window title as compound text: what old X tools decode.
#include <gtest/gtest.h>

#include <string>

#include "hosts/sdl/x11/compound_text.h"

namespace {

const std::string kCyrillic = "\x1b\x2d\x4c";  // ISO 8859-5 into the right half
const std::string kLatin1 = "\x1b\x2d\x41";    // ISO 8859-1 back into it

struct Case {
    const char* name;
    std::string utf8;
    std::string compound;
};

class CompoundText : public ::testing::TestWithParam<Case> {};

TEST_P(CompoundText, EncodesAsOldToolsDecode)
{
    EXPECT_EQ(CompoundTextOf(GetParam().utf8), GetParam().compound) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CompoundText,
    ::testing::Values(
        Case{"ascii_unchanged", "Resistor decoder 1.0", "Resistor decoder 1.0"},
        Case{"empty", "", ""},
        // Р а с: U+0420 U+0430 U+0441 are 0xC0 0xD0 0xE1 in ISO 8859-5; the space stays ASCII.
        Case{"cyrillic_with_space", "Рас ш", kCyrillic + "\xC0\xD0\xE1 \xE8"},
        Case{"first_and_last_letters", "АяЁё№", kCyrillic + "\xB0\xEF\xA1\xF1\xF0"},
        // Latin-1 is the starting set: no escape until Cyrillic has been chosen.
        Case{"latin1_alone", "Ohm \xC2\xB1 5 %", "Ohm \xB1 5 %"},
        Case{"latin1_after_cyrillic", "Ом \xC2\xB1", kCyrillic + "\xBE\xDC " + kLatin1 + "\xB1"},
        Case{"letters_without_a_byte", "\xE2\x84\xA6 \xD0\x8D \xE2\x82\xAC", "? ? ?"},  // Ω, Ѝ, €
        Case{"malformed_utf8", "a\xD0", "a?"},
        // Read as the command line reads UTF-8: an overlong form or a
        // surrogate is no letter, each of its bytes a '?'.
        Case{"overlong_slash", "\xC0\xAF", "??"},
        Case{"surrogate", "\xED\xA0\x80z", "???z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompoundText, WindowTitleIsOneDesignationAndOneByteALetter)
{
    const std::string title = "Расшифровка цветовой маркировки резисторов";
    const std::string text = CompoundTextOf(title);
    EXPECT_EQ(text.substr(0, 3), kCyrillic);
    EXPECT_EQ(text.size(), 3 + 42u);  // 39 letters and 3 spaces
    EXPECT_EQ(text.find('?'), std::string::npos);
}

}  // namespace
