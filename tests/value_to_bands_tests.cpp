// A value as people type it, to the colours of a band code, and back: for
// every valid code the colours it gives decode to the same value and
// tolerance.
#include <gtest/gtest.h>

#include <optional>

#include "band_code_support.h"
#include "decoder/letter_code.h"
#include "decoder/value_to_bands.h"

namespace {

using namespace band_letters;

// Keeps just the first bandCount colours, so a four-band answer equals a four-colour list whatever
// the array holds after them.
Colours ColoursOf(const BandsForValue& bands) { return Colours(bands.colours.begin(), bands.colours.begin() + bands.bandCount); }

// One typed text that must be accepted, with the colours expected from it, multiplier and
// tolerance bands included.
struct SpellingCase {
    const char* text;
    // 0 leaves the number of bands to the converter, 4 or 5 fixes it: "4k7" gives four colours at
    // 0 and five at 5.
    std::uint8_t bandsAsked;
    Colours colours;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpellingCase. The cast to int matters: a std::uint8_t would be streamed as a character, not as a
// number.
void PrintTo(const SpellingCase& c, std::ostream* out) { *out << '"' << c.text << "\" " << int(c.bandsAsked); }

class Spelling : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(Spelling, GivesTheColours)
{
    const SpellingCase& c = GetParam();
    const BandsForValue bands = ColoursForText(c.text, c.bandsAsked);
    EXPECT_EQ(bands.error, ValueError::None);
    EXPECT_EQ(ColoursOf(bands), c.colours);
}

// Yellow 4, violet 7, red for two zeros: 47 × 100 = 4700 Ohm, then gold for 5 %, the default of
// four bands.
const Colours k4k7 = {kYe, kVt, kRd, kGd};
// Silver in third place multiplies by 0.01: 47 × 0.01 = 0.47 Ohm.
const Colours k047 = {kYe, kVt, kSr, kGd};

// A unit letter may stand where the decimal point would, so "K15" is 0.15 k = 150 Ohm: brown,
// green, brown. A second letter is the tolerance: in "4.7kK" the first k scales and the last K
// means 10 %. "100G" needs five bands though it has one significant digit, since two digits under
// the largest multiplier, white, end at 99 × 10^9; three digits reach 100 × 10^9.
INSTANTIATE_TEST_SUITE_P(
    Texts, Spelling,
    ::testing::Values(
        SpellingCase{"4k7", 0, k4k7}, SpellingCase{"4K7", 0, k4k7}, SpellingCase{"4.7k", 0, k4k7},
        SpellingCase{"4,7 кОм", 0, k4k7}, SpellingCase{"4к7", 0, k4k7}, SpellingCase{"4К7", 0, k4k7},
        SpellingCase{"4700", 0, k4k7}, SpellingCase{"4.7 kOhm", 0, k4k7}, SpellingCase{"4,7 КОМ", 0, k4k7},
        SpellingCase{"4.70 kΩ", 0, k4k7}, SpellingCase{"4700 \u2126", 0, k4k7}, SpellingCase{" 4700 ohms ", 0, k4k7},
        SpellingCase{"0R47", 0, k047}, SpellingCase{"R47", 0, k047}, SpellingCase{"0,47 Ом", 0, k047},
        SpellingCase{"Е47", 0, k047}, SpellingCase{".47", 0, k047},
        SpellingCase{"1M", 0, {kBn, kBk, kGn, kGd}}, SpellingCase{"1М5", 0, {kBn, kGn, kGn, kGd}},
        SpellingCase{"1.5 MOhm", 0, {kBn, kGn, kGn, kGd}}, SpellingCase{"1,5 мОм", 0, {kBn, kGn, kGn, kGd}},
        SpellingCase{"470 Ω", 0, {kYe, kVt, kBn, kGd}}, SpellingCase{"470 Ом", 0, {kYe, kVt, kBn, kGd}},
        SpellingCase{"47Е", 0, {kYe, kVt, kBk, kGd}}, SpellingCase{"10", 0, {kBn, kBk, kBk, kGd}},
        SpellingCase{"0.1", 0, {kBn, kBk, kSr, kGd}}, SpellingCase{"2G2", 0, {kRd, kRd, kGy, kGd}},
        // tolerance letters and percentages
        SpellingCase{"4K7J", 0, k4k7}, SpellingCase{"4K7F", 0, {kYe, kVt, kRd, kBn}},
        SpellingCase{"4К7И", 0, k4k7}, SpellingCase{"4k7 5%", 0, k4k7}, SpellingCase{"4k7 ±1 %", 0, {kYe, kVt, kRd, kBn}},
        SpellingCase{"4k7 +-0,5%", 0, {kYe, kVt, kRd, kGn}}, SpellingCase{"4.7kK", 0, {kYe, kVt, kRd, kSr}},
        SpellingCase{"470RK", 0, {kYe, kVt, kBn, kSr}}, SpellingCase{"1M0F", 0, {kBn, kBk, kGn, kBn}},
        SpellingCase{"4К7У", 0, {kYe, kVt, kRd, kBu}}, SpellingCase{"4k7 Ж", 0, {kYe, kVt, kRd, kVt}},
        SpellingCase{"1K0W", 0, {kBn, kBk, kRd, kGy}}, SpellingCase{"K15", 0, {kBn, kGn, kBn, kGd}},
        // five bands when three digits are needed or asked for; 1 % unless told
        SpellingCase{"4.75k", 0, {kYe, kVt, kGn, kBn, kBn}}, SpellingCase{"4k7", 5, {kYe, kVt, kBk, kBn, kBn}},
        SpellingCase{"4k7J", 5, {kYe, kVt, kBk, kBn, kGd}}, SpellingCase{"100G", 0, {kBn, kBk, kBk, kWh, kBn}},
        SpellingCase{"999G", 0, {kWh, kWh, kWh, kWh, kBn}}, SpellingCase{"1R00", 5, {kBn, kBk, kBk, kSr, kBn}},
        SpellingCase{"99G", 4, {kWh, kWh, kWh, kGd}}));

TEST(Spelling, AToleranceAskedForWinsOverTheTextsAndDefaultsFollowTheBands)
{
    // The J in the text says 5 %, but the argument says 1 %, so the last band is brown and not
    // gold.
    EXPECT_EQ(ColoursOf(ColoursForText("4K7J", 0, Decimal{1, 0})), (Colours{kYe, kVt, kRd, kBn}));
    EXPECT_EQ(ColoursForText("4k7", 4).tolerancePercent, (Decimal{5, 0}));
    EXPECT_EQ(ColoursForText("4k7", 5).tolerancePercent, (Decimal{1, 0}));
    // A tolerance asked for that no colour has is refused, and no part of
    // the text is blamed.
    const BandsForValue noColour = ColoursForText("4k7", 0, Decimal{20, 0});
    // The same 20 % written inside the text, as "4k7 20%", is refused with a span over those three
    // characters; here it came as an argument, so the span stays empty.
    EXPECT_EQ(noColour.error, ValueError::NoToleranceColour);
    EXPECT_EQ(noColour.where.length, 0u);
    // A Decimal is digits and a power of ten: {475, 1} is 475 × 10 = 4750 Ohm and {2, -1} is 0.2
    // %. Three digits make the free choice of length come out at five bands.
    const BandsForValue direct = ColoursForValue({475, 1}, 0, Decimal{2, -1});
    EXPECT_EQ(ColoursOf(direct), (Colours{kYe, kVt, kGn, kBn, kBu}));
    EXPECT_EQ(direct.ohms, (Decimal{475, 1}));
}

struct RefusalCase {
    const char* text;
    std::uint8_t bandsAsked;
    ValueError error;
    // Offsets count UTF-8 bytes, not letters: in "4к7 Омы" the Cyrillic letters take two bytes
    // each, so the last one starts at 9 and is 2 long.
    TextSpan where;  // bytes
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << '"' << c.text << "\" " << int(c.bandsAsked); }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// The span is compared for every refusal, so a case written with {} also demands that nothing in
// the text is marked.
TEST_P(Refusal, SaysWhyAndWhere)
{
    const RefusalCase& c = GetParam();
    const BandsForValue bands = ColoursForText(c.text, c.bandsAsked);
    EXPECT_EQ(bands.error, c.error);
    EXPECT_EQ(bands.where.offset, c.where.offset);
    EXPECT_EQ(bands.where.length, c.where.length);
}

// The limits follow from the bands: four reach down to 10 × 0.01 = 0.10 Ohm, five only to 100 ×
// 0.01 = 1.00 Ohm. So "0.47" is too low when five are asked for, and "R995" fits neither length:
// it has three digits, but lies below 1.00.
INSTANTIATE_TEST_SUITE_P(
    Texts, Refusal,
    ::testing::Values(
        RefusalCase{"", 0, ValueError::Empty, {}}, RefusalCase{"   ", 0, ValueError::Empty, {}},
        RefusalCase{"4.75k", 4, ValueError::TooManyDigits, {0, 5}},
        RefusalCase{"1234", 0, ValueError::TooManyDigits, {0, 4}},
        RefusalCase{"0.05", 0, ValueError::BelowLowest, {0, 4}}, RefusalCase{"0", 0, ValueError::BelowLowest, {0, 1}},
        RefusalCase{"0.47", 5, ValueError::BelowLowest, {0, 4}},
        // Above 0.10 Ohm, but a digit more than four bands show.
        RefusalCase{"0.123", 0, ValueError::TooManyDigits, {0, 5}},
        RefusalCase{"R995", 0, ValueError::TooManyDigits, {0, 4}},
        RefusalCase{"1T", 0, ValueError::AboveHighest, {0, 2}},
        RefusalCase{"1000 GΩ", 0, ValueError::AboveHighest, {0, 8}},
        RefusalCase{"100G", 4, ValueError::AboveHighest, {0, 4}},
        RefusalCase{"4k7 20%", 0, ValueError::NoToleranceColour, {4, 3}},
        RefusalCase{"4K7C", 0, ValueError::NoToleranceColour, {3, 1}},
        RefusalCase{"4k7M", 0, ValueError::NoToleranceColour, {3, 1}},
        RefusalCase{"4x7", 0, ValueError::Unreadable, {1, 1}},
        RefusalCase{"kΩ", 0, ValueError::Unreadable, {0, 1}},
        RefusalCase{"4\u00A0700", 0, ValueError::Unreadable, {3, 3}},  // no grouping of thousands
        RefusalCase{"4к7 Омы", 0, ValueError::Unreadable, {9, 2}},
        RefusalCase{"4k7 5", 0, ValueError::Unreadable, {4, 1}},
        RefusalCase{"1 2 3", 0, ValueError::Unreadable, {2, 1}},  // the number, not the space after it
        RefusalCase{"4k7 ±", 0, ValueError::Unreadable, {4, 2}},  // a sign with no number
        RefusalCase{"4k7 ± ", 0, ValueError::Unreadable, {4, 2}},
        RefusalCase{"4k7 +5%", 0, ValueError::Unreadable, {4, 1}},  // + without its -
        RefusalCase{"4k7 +/5%", 0, ValueError::Unreadable, {4, 2}},
        RefusalCase{"4\xff" "7", 0, ValueError::Unreadable, {1, 1}},
        RefusalCase{"4E7", 0, ValueError::Unreadable, {1, 1}},  // no exponents: a Latin E is no unit
        RefusalCase{"-4k7", 0, ValueError::Unreadable, {0, 1}},
        RefusalCase{"4k7 J J", 0, ValueError::Unreadable, {6, 1}},
        RefusalCase{"1234567890123456789", 0, ValueError::TooManyDigits, {0, 19}},
        RefusalCase{"4k7", 3, ValueError::BadBandCount, {}}));

// The sign and the percent mark are optional here, and a comma reads like a point. Empty input has
// its own error, apart from text that cannot be read.
TEST(ParseTolerance, ReadsNumbersPercentagesAndLetters)
{
    const std::pair<const char*, Decimal> cases[] = {
        {"5", {5, 0}}, {"0,5", {5, -1}}, {"0.05%", {5, -2}}, {"±1 %", {1, 0}}, {"J", {5, 0}}, {"И", {5, 0}},
    };
    for (const auto& [text, percent] : cases) {
        const ParsedTolerance parsed = ParseTolerance(text);
        EXPECT_EQ(parsed.error, ValueError::None) << text;
        EXPECT_EQ(parsed.percent, percent) << text;
    }
    EXPECT_EQ(ParseTolerance("").error, ValueError::Empty);
    EXPECT_EQ(ParseTolerance("x").error, ValueError::Unreadable);
    EXPECT_EQ(ParseTolerance("5 %%").error, ValueError::Unreadable);
}

// ---- the round trip, for every valid code ----

struct RoundTripCase {
    int bands;
    // Splits the codes by their first digit, so each slice runs and fails as a test of its own.
    std::uint8_t firstColour;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.bands << " bands from colour " << int(c.firstColour); }

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The code's value, by itself and as text (the formatting helper's Latin
// and Russian spellings and both letter codes), gives the very same
// colours when the code's band count is asked for: a value has one code of
// each length. Left to choose, it gives a code of the same value and
// tolerance, and never more bands.
TEST_P(RoundTrip, ValueToColoursGivesTheCodeBack)
{
    const RoundTripCase& c = GetParam();
    const auto bands = static_cast<std::uint8_t>(c.bands);
    int checked = 0;
    ForEveryValidCode(c.bands, c.firstColour, [&](const Colours& code) {
        const DecodedCode decoded = DecodeBandCode(code);
        const Decimal tolerance = decoded.tolerancePercent;
        const std::string percent = std::string(" ").append(FormatDecimal(tolerance, ",")).append(" %");
        // The letter code with its tolerance letter, or a percentage where
        // the script has none.
        const auto letterCode = [&](LetterScript script) {
            // Without the added percentage, a tolerance that has no letter would be lost from the
            // text, and reading it back would fall to the default of the band count.
            return LetterCode(decoded.ohms, tolerance, script) + (ToleranceLetter(tolerance, script).empty() ? percent : "");
        };
        const std::string spellings[] = {
            FormatOhms(decoded.ohms, UnitSymbols::Latin) + " ±" + FormatDecimal(tolerance) + "%",
            FormatOhms(decoded.ohms, UnitSymbols::Russian, ",") + percent,
            letterCode(LetterScript::Latin),
            letterCode(LetterScript::Cyrillic),
        };
        // The result from the bare value goes first, so result i belongs to spelling i - 1 in the
        // failure message below.
        std::vector<BandsForValue> results = {ColoursForValue(decoded.ohms, bands, tolerance)};
        // The band count has to be passed: 4700 Ohm is yellow, violet, red in four bands but
        // yellow, violet, black, brown in five, and the text alone doesn't tell which code it came
        // from.
        for (const std::string& text : spellings) results.push_back(ColoursForText(text, bands));
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (results[i].error != ValueError::None || ColoursOf(results[i]) != code) {
                ADD_FAILURE() << ::testing::PrintToString(code) << " gave "
                              << ::testing::PrintToString(ColoursOf(results[i])) << " (error "
                              << int(results[i].error) << ") from " << (i ? spellings[i - 1] : "the value");
            }
        }
        // With a free choice the colours may rightly differ from the code, as a five-band 4700 Ohm
        // can come back in four. So the answer is decoded again and compared by value and
        // tolerance.
        const BandsForValue chosen = ColoursForValue(decoded.ohms, 0, tolerance);
        const DecodedCode again = DecodeBandCode(ColoursOf(chosen));
        if (!again.Valid() || again.ohms != decoded.ohms || again.tolerancePercent != tolerance ||
            chosen.bandCount > bands) {
            ADD_FAILURE() << ::testing::PrintToString(code) << " chose " << ::testing::PrintToString(ColoursOf(chosen));
        }
        ++checked;
    });
    // Guards against a loop that visits too few codes and so passes. With the first digit fixed
    // there are 10 or 100 choices for the other digits, times 12 multipliers and 8 tolerances: 960
    // codes for four bands, 9600 for five.
    EXPECT_EQ(checked, (c.bands == 4 ? 10 : 100) * 12 * 8);
}

std::vector<RoundTripCase> AllFirstDigits()
{
    std::vector<RoundTripCase> cases;
    for (const int bands : {4, 5}) {
        // Starts at brown, digit 1, as a valid code has no leading black. Nine first colours at
        // two lengths make 18 cases.
        for (std::uint8_t first = kBn; first <= kWh; ++first) cases.push_back({bands, first});
    }
    return cases;
}

// ValuesIn copies the cases, so the temporary vector may go once this statement is done.
INSTANTIATE_TEST_SUITE_P(ByFirstBand, RoundTrip, ::testing::ValuesIn(AllFirstDigits()));

}  // namespace
