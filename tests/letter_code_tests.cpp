// The IEC 60062 letter code, in Latin and in Cyrillic letters.
#include <gtest/gtest.h>

#include <optional>

#include "band_code_support.h"
#include "decoder/letter_code.h"

namespace {

// Runs a table of exact decimals through LetterCode in both scripts, then reads single letters
// back through UnitLetter and ToleranceOfLetter. A Decimal here is digits and a power of ten, so
// {47, 2} is 4700. Writing and reading are checked apart: no whole code is parsed back.
struct LetterCase {
    Decimal ohms;
    std::optional<Decimal> tolerance;
    const char* latin;
    const char* cyrillic;
};

TEST(LetterCode, PutsTheUnitLetterForThePointAndTheToleranceLetterAfter)
{
    // 4700 puts K where the point stood, giving 4K7, and 5.90 drops its last zero, giving 5R9.
    // When a script has no letter for the tolerance, the code simply ends early.
    const LetterCase cases[] = {
        {{47, 2}, Decimal{5, 0}, "4K7J", "4К7И"},
        {{47, 1}, Decimal{10, 0}, "470RK", "470ЕС"},
        {{10, 5}, Decimal{1, 0}, "1M0F", "1М0Р"},
        {{47, -2}, std::nullopt, "R47", "Е47"},
        {{10, 3}, std::nullopt, "10K", "10К"},
        {{47, 8}, Decimal{2, 0}, "4G7G", "4Г7Л"},
        {{10, -2}, Decimal{10, 0}, "R10K", "Е10С"},          // one digit gets a 0
        {{10, -1}, Decimal{5, -1}, "1R0D", "1Е0Д"},
        {{590, -2}, std::nullopt, "5R9", "5Е9"},              // trailing zeros go
        {{100, 2}, Decimal{1, 0}, "10KF", "10КР"},            // a five-band 10.0 kOhm
        {{47, 0}, Decimal{1, -1}, "47RB", "47ЕЖ"},
        {{1, 3}, Decimal{2, -1}, "1K0", "1К0У"},              // no Latin letter for 0.2 %
        {{1, 3}, Decimal{5, -2}, "1K0W", "1К0"},              // no Cyrillic letter for 0.05 %
        {{1, 3}, Decimal{25, -2}, "1K0C", "1К0"},
        {{1, 3}, Decimal{20, 0}, "1K0M", "1К0В"},
        {{999, 9}, std::nullopt, "999G", "999Г"},
        {{332, 1}, std::nullopt, "3K32", "3К32"},
        {{1, 12}, std::nullopt, "1T0", "1Т0"},
    };
    for (const LetterCase& c : cases) {
        EXPECT_EQ(LetterCode(c.ohms, c.tolerance, LetterScript::Latin), c.latin);
        EXPECT_EQ(LetterCode(c.ohms, c.tolerance, LetterScript::Cyrillic), c.cyrillic);
    }
}

// Units and tolerances need separate lookups because letters are shared: M is 10^6 inside a code
// but 20 % at its end.
TEST(LetterCode, LettersReadBackInEitherCaseAndScript)
{
    const std::pair<char32_t, Decimal> units[] = {{U'R', {1, 0}}, {U'е', {1, 0}}, {U'k', {1, 3}}, {U'К', {1, 3}},
                                                  {U'm', {1, 6}}, {U'М', {1, 6}}, {U'G', {1, 9}}, {U'г', {1, 9}}};
    for (const auto& [letter, power] : units) {
        EXPECT_TRUE(UnitLetter(letter).known);
        EXPECT_EQ(UnitLetter(letter).value, power);
    }
    // Latin C is 0.25 % and the Cyrillic letter of the same shape is 10 %, so the code point
    // decides, not the look.
    const std::pair<char32_t, Decimal> tolerances[] = {{U'J', {5, 0}},  {U'j', {5, 0}},  {U'И', {5, 0}},
                                                       {U'F', {1, 0}},  {U'р', {1, 0}},  {U'У', {2, -1}},
                                                       {U'W', {5, -2}}, {U'C', {25, -2}}, {U'С', {10, 0}}};
    for (const auto& [letter, percent] : tolerances) {
        EXPECT_TRUE(ToleranceOfLetter(letter).known);
        EXPECT_EQ(ToleranceOfLetter(letter).value, percent);
    }
    // Strangers are told by the known flag alone.
    for (const char32_t stranger : {U'X', U'Q', U'Щ', U'0'}) {
        EXPECT_FALSE(UnitLetter(stranger).known);
        EXPECT_FALSE(ToleranceOfLetter(stranger).known);
    }
}

}  // namespace
