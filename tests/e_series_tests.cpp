// The IEC 60063 series against their published tables, and the checks a
// reader makes with them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "band_code_support.h"
#include "decoder/e_series.h"

namespace {

// The published decades, typed here from the standard's tables on their
// own, as the values print there.
constexpr const char* kPublished[] = {
    // E6
    "1.0 1.5 2.2 3.3 4.7 6.8",
    // E12
    "1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2",
    // E24
    "1.0 1.1 1.2 1.3 1.5 1.6 1.8 2.0 2.2 2.4 2.7 3.0 3.3 3.6 3.9 4.3 4.7 5.1 5.6 6.2 6.8 7.5 8.2 9.1",
    // E48
    "1.00 1.05 1.10 1.15 1.21 1.27 1.33 1.40 1.47 1.54 1.62 1.69 1.78 1.87 1.96 2.05 "
    "2.15 2.26 2.37 2.49 2.61 2.74 2.87 3.01 3.16 3.32 3.48 3.65 3.83 4.02 4.22 4.42 "
    "4.64 4.87 5.11 5.36 5.62 5.90 6.19 6.49 6.81 7.15 7.50 7.87 8.25 8.66 9.09 9.53",
    // E96
    "1.00 1.02 1.05 1.07 1.10 1.13 1.15 1.18 1.21 1.24 1.27 1.30 1.33 1.37 1.40 1.43 "
    "1.47 1.50 1.54 1.58 1.62 1.65 1.69 1.74 1.78 1.82 1.87 1.91 1.96 2.00 2.05 2.10 "
    "2.15 2.21 2.26 2.32 2.37 2.43 2.49 2.55 2.61 2.67 2.74 2.80 2.87 2.94 3.01 3.09 "
    "3.16 3.24 3.32 3.40 3.48 3.57 3.65 3.74 3.83 3.92 4.02 4.12 4.22 4.32 4.42 4.53 "
    "4.64 4.75 4.87 4.99 5.11 5.23 5.36 5.49 5.62 5.76 5.90 6.04 6.19 6.34 6.49 6.65 "
    "6.81 6.98 7.15 7.32 7.50 7.68 7.87 8.06 8.25 8.45 8.66 8.87 9.09 9.31 9.53 9.76",
    // E192
    "1.00 1.01 1.02 1.04 1.05 1.06 1.07 1.09 1.10 1.11 1.13 1.14 1.15 1.17 1.18 1.20 "
    "1.21 1.23 1.24 1.26 1.27 1.29 1.30 1.32 1.33 1.35 1.37 1.38 1.40 1.42 1.43 1.45 "
    "1.47 1.49 1.50 1.52 1.54 1.56 1.58 1.60 1.62 1.64 1.65 1.67 1.69 1.72 1.74 1.76 "
    "1.78 1.80 1.82 1.84 1.87 1.89 1.91 1.93 1.96 1.98 2.00 2.03 2.05 2.08 2.10 2.13 "
    "2.15 2.18 2.21 2.23 2.26 2.29 2.32 2.34 2.37 2.40 2.43 2.46 2.49 2.52 2.55 2.58 "
    "2.61 2.64 2.67 2.71 2.74 2.77 2.80 2.84 2.87 2.91 2.94 2.98 3.01 3.05 3.09 3.12 "
    "3.16 3.20 3.24 3.28 3.32 3.36 3.40 3.44 3.48 3.52 3.57 3.61 3.65 3.70 3.74 3.79 "
    "3.83 3.88 3.92 3.97 4.02 4.07 4.12 4.17 4.22 4.27 4.32 4.37 4.42 4.48 4.53 4.59 "
    "4.64 4.70 4.75 4.81 4.87 4.93 4.99 5.05 5.11 5.17 5.23 5.30 5.36 5.42 5.49 5.56 "
    "5.62 5.69 5.76 5.83 5.90 5.97 6.04 6.12 6.19 6.26 6.34 6.42 6.49 6.57 6.65 6.73 "
    "6.81 6.90 6.98 7.06 7.15 7.23 7.32 7.41 7.50 7.59 7.68 7.77 7.87 7.96 8.06 8.16 "
    "8.25 8.35 8.45 8.56 8.66 8.76 8.87 8.98 9.09 9.20 9.31 9.42 9.53 9.65 9.76 9.88",
};

// Splits on white space, which is what lets kPublished spread one decade over several adjacent
// literals. The compiler joins those without adding anything, so each literal but the last of a
// decade must end in a space; without it "2.05" and "2.15" would fuse into the single word
// "2.052.15".
std::vector<std::string> Words(const char* text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(ESeries, DecadesAreThePublishedTables)
{
    // The index picks both the enumerator and the row of kPublished, so the rows must stand in the
    // order of the ESeries values and there must be kESeriesCount of them.
    for (int i = 0; i < kESeriesCount; ++i) {
        const auto series = static_cast<ESeries>(i);
        std::vector<std::string> stored;
        for (const std::uint16_t significant : SeriesDecade(series)) {
            // A Decimal is a whole number and a power of ten. The exponent 1 - digits puts one
            // digit before the point: 47 with two digits becomes {47, -1}, or 4.7, and 475 with
            // three becomes {475, -2}, or 4.75. The comparison is of text, so trailing zeros count
            // too: 10 has to print as "1.0".
            stored.push_back(FormatDecimal({significant, 1 - SeriesDigits(series)}));
        }
        // The number of words names the series in a failure message: the row with 24 values prints
        // as E24.
        EXPECT_EQ(stored, Words(kPublished[i])) << "E" << Words(kPublished[i]).size();
    }
}

TEST(ESeries, ToleranceImpliesASeries)
{
    // Tolerances are percentages as Decimals, so {5, -1} is 0.5 % and {5, -2} is 0.05 %. From 20 %
    // down to 1 % each value has a series of its own; from 0.5 % down they share E192.
    const std::pair<Decimal, ESeries> cases[] = {
        {{20, 0}, ESeries::E6},   {{10, 0}, ESeries::E12}, {{5, 0}, ESeries::E24},  {{2, 0}, ESeries::E48},
        {{1, 0}, ESeries::E96},   {{5, -1}, ESeries::E192}, {{2, -1}, ESeries::E192}, {{1, -1}, ESeries::E192},
        {{5, -2}, ESeries::E192},
    };
    for (const auto& [tolerance, series] : cases) EXPECT_EQ(SeriesForTolerance(tolerance), series) << FormatDecimal(tolerance);
}

// One resistance and tolerance with the expected outcome. The ohms are a Decimal as well: {44, 2}
// is 44 x 100, or 4.4 kOhm.
struct SeriesCase {
    const char* name;
    Decimal ohms, tolerance;
    ESeries implied;
    std::optional<std::pair<Decimal, Decimal>> neighbours;  // none: in the series
};

// GoogleTest finds this function through the namespace of SeriesCase and prints the case's name
// with it. Without it a failure would show the parameter as raw bytes.
void PrintTo(const SeriesCase& c, std::ostream* out) { *out << c.name; }

class SeriesOfAValue : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesOfAValue, IsInTheImpliedSeriesOrNamesTheNearestValues)
{
    const SeriesCase& c = GetParam();
    const SeriesCheck check = CheckSeries(c.ohms, c.tolerance);
    EXPECT_EQ(check.implied, c.implied);
    // An empty neighbours field stands for two expectations at once: the value is in its series,
    // and the check offers no neighbours.
    EXPECT_EQ(check.inImplied, !c.neighbours.has_value());
    // This has to be an ASSERT, because the lines below read through check.neighbours and must not
    // run when it is unexpectedly empty.
    ASSERT_EQ(check.neighbours.has_value(), c.neighbours.has_value());
    if (c.neighbours) {
        EXPECT_EQ(check.neighbours->below, c.neighbours->first);
        EXPECT_EQ(check.neighbours->above, c.neighbours->second);
    }
}

// The rows include both ends of a decade. 9.6 lies above 9.1, the last E24 value, so its upper
// neighbour is 10 from the next decade; 999 GOhm goes up to 1000 GOhm, written {100, 10}, in the
// same way. 0.99 lies between 0.82 and 1.0, with its lower neighbour a decade down.
INSTANTIATE_TEST_SUITE_P(
    Values, SeriesOfAValue,
    ::testing::Values(
        SeriesCase{"4.4 kOhm 5 %", {44, 2}, {5, 0}, ESeries::E24, {{{43, 2}, {47, 2}}}},
        SeriesCase{"4.7 kOhm 5 %", {47, 2}, {5, 0}, ESeries::E24, {}},
        SeriesCase{"4.75 kOhm 1 %", {475, 1}, {1, 0}, ESeries::E96, {}},
        SeriesCase{"4.75 kOhm 5 %: three digits are in no E24 value", {475, 1}, {5, 0}, ESeries::E24,
                   {{{47, 2}, {51, 2}}}},
        SeriesCase{"9.20 in E192, though rounding gives 9.19", {920, -2}, {5, -1}, ESeries::E192, {}},
        SeriesCase{"9.19 is not", {919, -2}, {5, -1}, ESeries::E192, {{{909, -2}, {920, -2}}}},
        SeriesCase{"9.6 in E24: up into the next decade", {96, -1}, {5, 0}, ESeries::E24, {{{91, -1}, {10, 0}}}},
        SeriesCase{"0.99 in E12", {99, -2}, {10, 0}, ESeries::E12, {{{82, -2}, {10, -1}}}},
        SeriesCase{"1.01 in E12", {101, -2}, {10, 0}, ESeries::E12, {{{10, -1}, {12, -1}}}},
        SeriesCase{"5.6 MOhm 20 %: E6", {56, 5}, {20, 0}, ESeries::E6, {{{47, 5}, {68, 5}}}},
        SeriesCase{"2.0 kOhm 2 %: E24's 2.0 is no E48 value", {20, 2}, {2, 0}, ESeries::E48,
                   {{{196, 1}, {205, 1}}}},
        SeriesCase{"999 GOhm 0.05 %", {999, 9}, {5, -2}, ESeries::E192, {{{988, 9}, {100, 10}}}},
        SeriesCase{"0.10 Ohm 10 %", {10, -2}, {10, 0}, ESeries::E12, {}}));

TEST(ESeries, MembershipNamesEverySeriesTheDigitsStandIn)
{
    // Builds the expected mask with one bit per series, at the position of its enumerator. With E6
    // as 0 and the rest following in order, E6, E12, E24 and E192 give 1 + 2 + 4 + 32 = 39.
    const auto bits = [](std::initializer_list<ESeries> series) {
        std::uint8_t mask = 0;
        for (const ESeries s : series) mask |= static_cast<std::uint8_t>(1u << static_cast<int>(s));
        return mask;
    };
    using enum ESeries;
    // Two digits can match a three-digit series as well: 4.7 stands in E192 as 4.70, while E48 and
    // E96 have no such entry. 91 below is in E24 alone, since E192 goes from 9.09 to 9.20.
    EXPECT_EQ(SeriesMembership({47, 2}), bits({E6, E12, E24, E192}));
    EXPECT_EQ(SeriesMembership({1, 0}), bits({E6, E12, E24, E48, E96, E192}));
    EXPECT_EQ(SeriesMembership({475, -2}), bits({E96, E192}));
    EXPECT_EQ(SeriesMembership({91, 0}), bits({E24}));
    // No decade holds a value of four significant digits, and zero has no place in any decade, so
    // both give an empty mask.
    EXPECT_EQ(SeriesMembership({4751, 0}), 0);
    EXPECT_EQ(SeriesMembership({0, 0}), 0);
}

TEST(ESeries, NeighboursOfAMemberAreTheEntriesEitherSide)
{
    // A member is not its own neighbour here: 10 gives 8.2 and 12. CheckSeries differs, as it
    // reports no neighbours at all for a value in its series.
    const SeriesNeighbours ten = NearestInSeries({10, 0}, ESeries::E12);
    EXPECT_EQ(ten.below, (Decimal{82, -1}));
    EXPECT_EQ(ten.above, (Decimal{12, 0}));
}

}  // namespace
