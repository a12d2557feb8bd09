// The band code module on its own: what a code means, against the
// program's colour table and its decoding rules for every code there is,
// and the checks after a decode: the range and the other end.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "band_code_support.h"
#include "decoder/band_code.h"
#include "decoder/result.h"
#include "scene/colour_table.h"

namespace {

using namespace band_letters;

std::string Text(Decimal d) { return FormatDecimal(d); }

// ---- the colours' values are the program's ----

TEST(BandColours, HaveTheProgramsDigitsMultipliersAndTolerances)
{
    for (std::uint8_t colour = 1; colour <= kBandColours; ++colour) {
        SCOPED_TRACE(static_cast<int>(colour));
        const ColourEntry& program = colourTable[colour];
        const BandColourValues values = ValuesOfColour(colour);
        EXPECT_EQ(values.hasDigit, program.digit != NoValue);
        if (values.hasDigit) {
            EXPECT_EQ(values.digit, program.digit);
        }
        // Compared without a tolerance: 1 with the exponent, say 10^-2, must convert to the very
        // double the table holds.
        EXPECT_EQ(ToDouble({1, values.multiplierExponent}), program.multiplier);
        EXPECT_EQ(values.hasTolerance, program.tolerance != NoValue);
        if (values.hasTolerance) {
            EXPECT_EQ(ToDouble(values.tolerancePercent), program.tolerance);
        }
    }
    // Colour numbers run from 1 to 12, so 0 and 13 are the nearest misses and 255 is the largest
    // value the type can hold.
    for (const std::uint8_t outside : {0, 13, 255}) EXPECT_FALSE(KnownColour(outside));
}

// ---- decoding: a table of codes ----

struct DecodeCase {
    const char* name;
    // Colour numbers in reading order, so index 0 is band 1.
    Colours colours;
    CodeError error;
    // In rising band order, because the test compares this list with one it gathers from band 1
    // upwards.
    std::vector<std::pair<int, BandFault>> faults;  // band and why
    const char* ohms = "";  // exact text, for a valid code
    const char* tolerance = "";
};

// GoogleTest finds this by argument type and names the case in its output; without it a failing
// case would appear as raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class Decode : public ::testing::TestWithParam<DecodeCase> {};

// Flattens the fault array into pairs of band and reason, so one comparison checks both which
// bands are faulty and that no other band is.
TEST_P(Decode, GivesTheExactValueOrTheFaultyBands)
{
    const DecodeCase& c = GetParam();
    const DecodedCode code = DecodeBandCode(c.colours);
    EXPECT_EQ(code.error, c.error);
    std::vector<std::pair<int, BandFault>> faults;
    // Runs to 5 for every code, so a four-band code must also leave the entry for band 5 without a
    // fault. A code with too few or too many bands must leave all five clear.
    for (int band = 1; band <= 5; ++band) {
        if (code.faults[band] != BandFault::None) faults.emplace_back(band, code.faults[band]);
    }
    EXPECT_EQ(faults, c.faults);
    // The texts are compared only for a valid code; the faulty rows leave theirs at the empty
    // default.
    if (c.error == CodeError::None) {
        EXPECT_EQ(Text(code.ohms), c.ohms);
        EXPECT_EQ(Text(code.tolerancePercent), c.tolerance);
    }
}

// Yellow, violet, red, gold is 47 x 10^2 = 4700 Ohm. The smallest four-band value is 10 x 10^-2,
// and its text stays 0.10 because the mantissa keeps both digits. The faulty rows show that every
// bad band is reported, not just the first, and that a wrong band count is an error of its own
// without faults.
INSTANTIATE_TEST_SUITE_P(
    Codes, Decode,
    ::testing::Values(
        DecodeCase{"4.7 kOhm 5 %", {kYe, kVt, kRd, kGd}, CodeError::None, {}, "4700", "5"},
        DecodeCase{"five-band 100 Ohm 1 %", {kBn, kBk, kBk, kBk, kBn}, CodeError::None, {}, "100", "1"},
        DecodeCase{"five-band 10.0 kOhm keeps three digits", {kBn, kBk, kBk, kRd, kBn}, CodeError::None, {},
                   "10000", "1"},
        DecodeCase{"0.47 Ohm: no binary fraction", {kYe, kVt, kSr, kGd}, CodeError::None, {}, "0.47", "5"},
        DecodeCase{"smallest", {kBn, kBk, kSr, kSr}, CodeError::None, {}, "0.10", "10"},
        DecodeCase{"largest", {kWh, kWh, kWh, kWh, kGy}, CodeError::None, {}, "999000000000", "0.05"},
        DecodeCase{"blue is 0.2 %, as in the program", {kBn, kBk, kBn, kBu}, CodeError::None, {}, "100", "0.2"},
        DecodeCase{"violet", {kBn, kBk, kBn, kVt}, CodeError::None, {}, "100", "0.1"},
        DecodeCase{"green", {kBn, kBk, kBn, kGn}, CodeError::None, {}, "100", "0.5"},
        DecodeCase{"zero later digits pass", {kBn, kBk, kBk, kOg, kRd}, CodeError::None, {}, "100000", "2"},
        DecodeCase{"gold, silver, red, black",
                   {kGd, kSr, kRd, kBk},
                   CodeError::FaultyBands,
                   {{1, BandFault::NotADigit}, {2, BandFault::NotADigit}, {4, BandFault::NoTolerance}}},
        DecodeCase{"black first", {kBk, kRd, kRd, kRd, kBn}, CodeError::FaultyBands, {{1, BandFault::ZeroFirstDigit}}},
        DecodeCase{"gold third digit", {kBn, kBk, kGd, kRd, kBn}, CodeError::FaultyBands, {{3, BandFault::NotADigit}}},
        DecodeCase{"every no-tolerance colour",
                   {kBn, kBk, kBk, kYe},
                   CodeError::FaultyBands,
                   {{4, BandFault::NoTolerance}}},
        DecodeCase{"white tolerance", {kBn, kBk, kBk, kRd, kWh}, CodeError::FaultyBands, {{5, BandFault::NoTolerance}}},
        DecodeCase{"unknown colour numbers",
                   {0, kBk, 13, kBn},
                   CodeError::FaultyBands,
                   {{1, BandFault::UnknownColour}, {3, BandFault::UnknownColour}}},
        DecodeCase{"none", {}, CodeError::TooFewBands, {}},
        DecodeCase{"three", {kBn, kBk, kRd}, CodeError::TooFewBands, {}},
        DecodeCase{"six", {kBn, kBk, kBk, kBk, kRd, kBn}, CodeError::TooManyBands, {}}));

// The last two bands are the multiplier and the tolerance, whatever the count. Band 3 is therefore
// the multiplier of a four-band code but the last digit of a five-band one.
TEST(BandRoles, AreDigitsThenMultiplierThenTolerance)
{
    using R = BandRole;
    const std::vector<BandRole> four = {RoleOfBand(4, 1), RoleOfBand(4, 2), RoleOfBand(4, 3), RoleOfBand(4, 4)};
    EXPECT_EQ(four, (std::vector<BandRole>{R::Digit, R::Digit, R::Multiplier, R::Tolerance}));
    const std::vector<BandRole> five = {RoleOfBand(5, 1), RoleOfBand(5, 2), RoleOfBand(5, 3), RoleOfBand(5, 4),
                                        RoleOfBand(5, 5)};
    EXPECT_EQ(five, (std::vector<BandRole>{R::Digit, R::Digit, R::Digit, R::Multiplier, R::Tolerance}));
}

// ---- every code, against the program's own rules and box formatting ----

// What the program's decoding made of a code before the module: the colour
// table's floating-point values, its equality tests and arithmetic, then the
// box's scaling and formatting.
struct ProgramVerdict {
    // Rising band numbers, empty for a code that decodes; the two texts then stay empty whenever
    // this is not.
    std::vector<int> faultyBands;
    std::string value, tolerance;  // as the box writes them
};

// Works through the program's globals: it overwrites resistance and has ScaleToUnit work on it, so
// the calling fixture has to reset the result state afterwards.
ProgramVerdict ByTheProgramsRules(const Colours& colours)
{
    ProgramVerdict verdict;
    // Needs at least two bands, since the unsigned subtraction would wrap below that; the caller
    // passes four or five.
    const std::size_t digits = colours.size() - 2;
    auto entry = [&](std::size_t band) -> const ColourEntry& { return colourTable[colours[band - 1]]; };
    for (std::size_t band = 1; band <= digits; ++band) {
        // Black has the digit 0, which is a fault in band 1 only; in later bands it is an ordinary
        // digit.
        if (entry(band).digit == NoValue || (band == 1 && entry(band).digit == 0)) verdict.faultyBands.push_back(band);
    }
    if (entry(digits + 1).multiplier == NoValue) verdict.faultyBands.push_back(digits + 1);
    if (entry(digits + 2).tolerance == NoValue) verdict.faultyBands.push_back(digits + 2);
    // Leaves before resistance is touched, with both texts empty. ByTheModule returns the same
    // shape for a faulty code, so the two can be compared field by field.
    if (!verdict.faultyBands.empty()) return verdict;
    double significant = 0;
    for (std::size_t band = 1; band <= digits; ++band) significant = significant * 10 + entry(band).digit;
    // The order matters: ScaleToUnit takes no argument, so the value must be in the global first,
    // and the scaled number and its unit are read back only afterwards. For 47 x 100 the 4700
    // becomes 4.7 with the unit for kOhm.
    resistance = significant * entry(digits + 1).multiplier;
    ScaleToUnit();
    verdict.value = FormatFixed2(resistance, 3) + unitText;
    verdict.tolerance = FormatFixed2(entry(digits + 2).tolerance, 2);
    return verdict;
}

// The module's exact decimal in the box's unit, written with exactly two
// decimals by integer arithmetic; empty if it would need more.
std::string TwoDecimals(Decimal value)
{
    // Trailing zeros are dropped first, so that only significant digits can lead to a refusal:
    // {1000, -3} becomes {1, 0} and is written as 1.00.
    value = Normalised(value);
    // A value such as 4.465 would have to be rounded. The empty text makes the comparison fail
    // instead of hiding the lost digit.
    if (value.exponent < -2) return {};
    std::int64_t hundredths = value.mantissa;
    // {47, -1} is multiplied by ten once, giving 470 hundredths and the text 4.70. An exponent of
    // -2 needs no step at all.
    for (int i = 0; i < value.exponent + 2; ++i) hundredths *= 10;
    const std::string cents = std::to_string(hundredths % 100);
    // The remainder loses its leading zero as a number, so 5 hundredths needs one put back to read
    // 0.05 and not 0.5. This holds for values of zero and up, as a negative remainder would carry
    // a sign.
    return std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

// Reaches the same verdict as ByTheProgramsRules without floating point: DecodeBandCode gives
// exact decimals, and the unit and both texts follow from those by integer steps.
ProgramVerdict ByTheModule(const Colours& colours)
{
    ProgramVerdict verdict;
    const DecodedCode code = DecodeBandCode(colours);
    for (int band = 1; band <= 5; ++band) {
        if (code.faults[band] != BandFault::None) verdict.faultyBands.push_back(band);
    }
    if (!code.Valid()) return verdict;
    // The box's units, by exact comparison with its thresholds.
    struct Unit {
        // A strict lower bound in ohms: 999 stays in the smaller unit and 1000 moves up.
        Decimal above;
        // The power of ten the unit stands for, taken off the value's exponent.
        int exponent;
        const char* text;
    };
    // Sorted from the largest unit down, because the first threshold exceeded wins. The last one
    // is -1, so any value from zero up finds a unit.
    const std::array<Unit, 4> units = {{{{999999999, 0}, 9, " \x83\x8E\xAC"},  // " ГОм"
                                        {{999999, 0}, 6, " \x8C\x8E\xAC"},      // " МОм"
                                        {{999, 0}, 3, " \xAA\x8E\xAC"},         // " кОм"
                                        {{-1, 0}, 0, " \x8E\xAC"}}};            // " Ом"
    for (const Unit& unit : units) {
        if (code.ohms > unit.above) {
            // Lowering the exponent divides exactly. {47, 2} exceeds 999, becomes {47, -1} in kOhm
            // and is written as 4.70.
            verdict.value = TwoDecimals({code.ohms.mantissa, code.ohms.exponent - unit.exponent}) + unit.text;
            break;
        }
    }
    verdict.tolerance = TwoDecimals(code.tolerancePercent);
    if (verdict.tolerance.size() < 2) verdict.tolerance.insert(0, 2 - verdict.tolerance.size(), ' ');
    return verdict;
}

struct EveryCodeCase {
    int bands;
    std::uint8_t firstColour;
};

// The colour is converted to int because a stream would print an 8-bit number as a character.
void PrintTo(const EveryCodeCase& c, std::ostream* out) { *out << c.bands << " bands from colour " << int(c.firstColour); }

class EveryCode : public ::testing::TestWithParam<EveryCodeCase> {
protected:
    // ByTheProgramsRules leaves its last value in the global result state, which would otherwise
    // carry over into the next test of the same process.
    void TearDown() override { ResetResult(); }
};

// One test for each band count and first colour, so ctest runs them side by
// side; together the 12^4 + 12^5 = 269,568 codes.
TEST_P(EveryCode, DecodesAsTheProgramsRulesAndBoxSay)
{
    const EveryCodeCase& c = GetParam();
    // Every band starts at colour 1, the lowest, so the counting below meets each combination
    // once. Band 1 is then fixed for the whole test.
    Colours colours(c.bands, 1);
    colours[0] = c.firstColour;
    int checked = 0;
    for (;;) {
        const ProgramVerdict expected = ByTheProgramsRules(colours);
        const ProgramVerdict actual = ByTheModule(colours);
        if (actual.faultyBands != expected.faultyBands || actual.value != expected.value ||
            actual.tolerance != expected.tolerance) {
            // Ends the test at the first code that differs, so one wrong rule gives one message
            // with both verdicts and not thousands.
            FAIL() << "code " << ::testing::PrintToString(colours) << ": bands "
                   << ::testing::PrintToString(actual.faultyBands) << " \"" << actual.value << "\" \""
                   << actual.tolerance << "\", the program: " << ::testing::PrintToString(expected.faultyBands)
                   << " \"" << expected.value << "\" \"" << expected.tolerance << "\"";
        }
        ++checked;
        // The next code, the last band counting fastest; band 1 stays.
        std::size_t band = colours.size() - 1;
        while (band > 0 && colours[band] == kBandColours) colours[band--] = 1;
        // Index 0 is reached only when all later bands have wrapped from 12 to 1, so this first
        // colour is finished. Otherwise the band that stopped the carry goes up by one: {4, 1, 12,
        // 12} becomes {4, 2, 1, 1}.
        if (band == 0) break;
        ++colours[band];
    }
    // Guards the counting itself: a skipped or repeated stretch would change the 1,728 codes of
    // four bands or the 20,736 of five.
    EXPECT_EQ(checked, c.bands == 4 ? 12 * 12 * 12 : 12 * 12 * 12 * 12);
}

// Two band counts with twelve first colours each give 24 cases.
std::vector<EveryCodeCase> AllFirstBands()
{
    std::vector<EveryCodeCase> cases;
    for (const int bands : {4, 5}) {
        for (std::uint8_t first = 1; first <= kBandColours; ++first) cases.push_back({bands, first});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ByFirstBand, EveryCode, ::testing::ValuesIn(AllFirstBands()));

// ---- the checks after a decode ----

struct RangeCase {
    Decimal ohms, tolerance, lowest, highest;
};

// 5 % of 4700 is 235, which gives 4465 and 4935. At 0.05 % of 999 GOhm the bounds need seven
// digits, so a result rounded to the code's three would fail here.
TEST(Range, IsTheExactValueLessAndMoreTheTolerance)
{
    const RangeCase cases[] = {
        {{47, 2}, {5, 0}, {4465, 0}, {4935, 0}},
        {{100, 2}, {1, 0}, {99, 2}, {101, 2}},
        {{10, -2}, {10, 0}, {9, -2}, {11, -2}},                // 0.10 Ohm 10 %
        {{999, 9}, {5, -2}, {9985005, 5}, {9994995, 5}},        // 999 GOhm 0.05 %
        {{10, -1}, {2, -1}, {998, -3}, {1002, -3}},             // 1.0 Ohm 0.2 %
    };
    for (const RangeCase& c : cases) {
        const ToleranceRange range = RangeOf(c.ohms, c.tolerance);
        EXPECT_EQ(range.lowestOhms, c.lowest) << FormatDecimal(c.ohms) << " " << FormatDecimal(c.tolerance);
        EXPECT_EQ(range.highestOhms, c.highest) << FormatDecimal(c.ohms) << " " << FormatDecimal(c.tolerance);
    }
}

struct OtherEndCase {
    const char* name;
    Colours colours;
    OtherEndVerdict verdict;
    const char* otherReading;  // value and tolerance, or "" where it is no valid code
};

void PrintTo(const OtherEndCase& c, std::ostream* out) { *out << c.name; }

class OtherEndReading : public ::testing::TestWithParam<OtherEndCase> {};

TEST_P(OtherEndReading, SaysWhetherTheReversedBandsAreAlsoACodeAndWhichIsLikelier)
{
    // The case lists the bands as first read; the reading under test is that of the same bands in
    // reverse.
    const OtherEndCase& c = GetParam();
    const OtherEnd other = ReadOtherEnd(c.colours);
    EXPECT_EQ(other.verdict, c.verdict);
    // The value is formatted only when the reversed code is valid, and the empty text stands for
    // the rest. That lets one string comparison check validity, value and tolerance together.
    const std::string reading = other.reading.Valid() ? FormatOhms(other.reading.ohms, UnitSymbols::Latin) + " " +
                                                            FormatDecimal(other.reading.tolerancePercent) + " %"
                                                      : "";
    EXPECT_EQ(reading, c.otherReading);
}

// Gold or silver in front settles the verdict even if the reversed bands are no code either. Bands
// that read the same both ways give no warning although both readings are valid. The white case
// reverses to white, black, red, red, brown, which is 902 x 10^2 = 90.2 kOhm.
INSTANTIATE_TEST_SUITE_P(
    Codes, OtherEndReading,
    ::testing::Values(
        // 10.0 kOhm 1 % is in E96; read backwards it is 120 Ohm 1 %, which is not.
        OtherEndCase{"10.0 kOhm the right way", {kBn, kBk, kBk, kRd, kBn}, OtherEndVerdict::ThisEndLikelier,
                     "120 Ω 1 %"},
        OtherEndCase{"120 Ohm, read from the wrong end", {kBn, kRd, kBk, kBk, kBn}, OtherEndVerdict::OtherEndLikelier,
                     "10.0 kΩ 1 %"},
        // 220 Ohm 2 % and 20.0 kOhm 2 %: neither is in E48.
        OtherEndCase{"both plausible", {kRd, kRd, kBk, kBk, kRd}, OtherEndVerdict::BothPlausible, "20.0 kΩ 2 %"},
        OtherEndCase{"the other end invalid", {kYe, kVt, kRd, kGd}, OtherEndVerdict::NoWarning, ""},
        OtherEndCase{"the same both ways", {kBn, kBk, kBk, kBk, kBn}, OtherEndVerdict::NoWarning, "100 Ω 1 %"},
        OtherEndCase{"gold first", {kGd, kRd, kVt, kYe}, OtherEndVerdict::WrongEnd, "4.7 kΩ 5 %"},
        OtherEndCase{"silver first", {kSr, kBn, kBk, kBn}, OtherEndVerdict::WrongEnd, "100 Ω 10 %"},
        OtherEndCase{"silver first, no code either way", {kSr, kBk, kBk, kBk}, OtherEndVerdict::WrongEnd, ""},
        // White has no tolerance; from the other end white is the first digit.
        OtherEndCase{"valid only from the other end", {kBn, kRd, kRd, kBk, kWh}, OtherEndVerdict::OtherEndLikelier,
                     "90.2 kΩ 1 %"},
        OtherEndCase{"three bands", {kBn, kBk, kRd}, OtherEndVerdict::NoWarning, ""}));

TEST(CodeReport, GathersTheDecodeRangeSeriesAndOtherEnd)
{
    const CodeReport report = ReportOnCode(Colours{kBn, kBk, kBk, kRd, kBn});
    // Stops here on an invalid code, since the value, range and series below mean something only
    // for a valid one.
    ASSERT_TRUE(report.code.Valid());
    EXPECT_EQ(FormatOhms(report.code.ohms, UnitSymbols::Latin), "10.0 kΩ");
    // 1 % of 10000 is 100, so the bounds are 9900 and 10100.
    EXPECT_EQ(report.range.lowestOhms, (Decimal{99, 2}));
    EXPECT_EQ(report.range.highestOhms, (Decimal{101, 2}));
    EXPECT_EQ(report.series.implied, ESeries::E96);
    EXPECT_TRUE(report.series.inImplied);
    EXPECT_EQ(report.otherEnd.verdict, OtherEndVerdict::ThisEndLikelier);
    // A failed decode must not cut the report short: the other end is still read, and for gold in
    // front it is what tells the user to turn the resistor round.
    const CodeReport invalid = ReportOnCode(Colours{kGd, kRd, kVt, kYe});
    EXPECT_FALSE(invalid.code.Valid());
    EXPECT_EQ(invalid.otherEnd.verdict, OtherEndVerdict::WrongEnd);
}

}  // namespace
