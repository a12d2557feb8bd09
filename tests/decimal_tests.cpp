// Exact decimals: their order, arithmetic, nearest double and text.
#include <gtest/gtest.h>

#include "band_code_support.h"
#include "decoder/decimal.h"

namespace {

TEST(Decimal, EqualityAndOrderAreByValue)
{
    // Different pairs can name one value: 100 x 10^2 and 1 x 10^4 are equal, and zero is zero with
    // any exponent.
    EXPECT_EQ((Decimal{100, 2}), (Decimal{1, 4}));
    EXPECT_EQ((Decimal{0, 5}), (Decimal{0, -3}));
    EXPECT_NE((Decimal{47, 2}), (Decimal{47, 1}));
    // Pairs in increasing order.
    const std::pair<Decimal, Decimal> ascending[] = {
        {{47, 2}, {475, 1}}, {{-1, 0}, {0, 0}},     {{0, 0}, {5, -2}},  {{999, 0}, {1, 3}},
        {{-5, 0}, {-4, 0}},  {{99, -1}, {10, 0}},   {{1, -20}, {1, 9}}, {{1234567, 0}, {1234568, 0}},
    };
    // Each pair is tried with both operators. The pair 10^-20 and 10^9 lies 29 powers apart, too
    // far to bring to a common exponent in 64 bits, so the order has to be found another way.
    for (const auto& [low, high] : ascending) {
        EXPECT_LT(low, high) << FormatDecimal(low) << " < " << FormatDecimal(high);
        EXPECT_GT(high, low) << FormatDecimal(high) << " > " << FormatDecimal(low);
    }
}

TEST(Decimal, ArithmeticIsExact)
{
    // A sum needs the smaller of the two exponents: 470 + 3 hundredths is 473. The product below
    // multiplies mantissas and adds exponents instead, 47 x 5 with 2 - 2.
    EXPECT_EQ((Decimal{47, -1} + Decimal{3, -2}), (Decimal{473, -2}));
    EXPECT_EQ((Decimal{1, 3} - Decimal{5, -1}), (Decimal{9995, -1}));
    EXPECT_EQ((Decimal{47, 2} * Decimal{5, -2}), (Decimal{235, 0}));
    EXPECT_EQ(Normalised({4700, -1}), (Decimal{47, 1}));
    // Zero has no last significant digit to stop at, so its exponent is set to 0 by rule. For the
    // digit count below, the sign does not matter.
    EXPECT_EQ(Normalised({0, 7}).exponent, 0);
    EXPECT_EQ(MantissaDigits({475, 0}), 3);
    EXPECT_EQ(MantissaDigits({-9, 0}), 1);
}

TEST(Decimal, ToDoubleGivesTheNearestDouble)
{
    EXPECT_EQ(ToDouble({47, -1}), 4.7);
    EXPECT_EQ(ToDouble({1, -2}), 0.01);
    EXPECT_EQ(ToDouble({5, -2}), 0.05);
    EXPECT_EQ(ToDouble({999, 9}), 999e9);
    // A mantissa with trailing zeros must give the same double as its short form {47, -1}.
    EXPECT_EQ(ToDouble({4700, -3}), 4.7);
    EXPECT_EQ(ToDouble({3, -1}), 0.3);  // not 3 x 0.1, which is 0.30000000000000004
}

TEST(Decimal, TextKeepsEveryDigitAndNoMore)
{
    const std::pair<Decimal, const char*> cases[] = {
        {{47, -1}, "4.7"}, {{100, 2}, "10000"}, {{5, -2}, "0.05"}, {{10, -2}, "0.10"},
        {{0, 0}, "0"},     {{-5, -1}, "-0.5"},  {{12, 3}, "12000"}, {{4465, -3}, "4.465"},
    };
    // Zeros in the mantissa count as written, so {10, -2} reads 0.10 and not 0.1. A positive
    // exponent appends zeros, as in {12, 3} for 12000.
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatDecimal(value), text);
    EXPECT_EQ(FormatDecimal({47, -1}, ","), "4,7");
}

struct OhmsCase {
    Decimal ohms;
    UnitSymbols units;
    const char* separator;
    const char* text;
};

TEST(Decimal, OhmsTakeTheLargestUnitWithAtLeastOneBeforeThePoint)
{
    const OhmsCase cases[] = {
        {{47, 2}, UnitSymbols::Latin, ".", "4.7 kΩ"},
        {{100, 2}, UnitSymbols::Latin, ".", "10.0 kΩ"},
        {{47, -2}, UnitSymbols::Latin, ".", "0.47 Ω"},
        {{999, 0}, UnitSymbols::Latin, ".", "999 Ω"},
        {{1, 3}, UnitSymbols::Latin, ".", "1 kΩ"},
        {{15, 5}, UnitSymbols::Latin, ".", "1.5 MΩ"},
        {{999, 9}, UnitSymbols::Latin, ".", "999 GΩ"},
        {{10989, 8}, UnitSymbols::Latin, ".", "1098.9 GΩ"},
        {{47, 2}, UnitSymbols::Russian, ",", "4,7 кОм"},
        {{10, -1}, UnitSymbols::Russian, ",", "1,0 Ом"},
        {{22, 6}, UnitSymbols::Russian, ",", "22 МОм"},
        {{1, 9}, UnitSymbols::Russian, ",", "1 ГОм"},
    };
    // {100, 2} in kOhm is {100, -1}, so it reads 10.0 with its third digit kept, while {1, 3}
    // reads just 1. Above GOhm there is no larger unit, and the number grows to 1098.9.
    for (const OhmsCase& c : cases) EXPECT_EQ(FormatOhms(c.ohms, c.units, c.separator), c.text);
}

TEST(Decimal, OhmsInAUnitGivenKeepTheirDigits)
{
    // A unit passed in overrides the automatic choice, even where the number falls below one: 900
    // Ohm is 0.9 kOhm.
    EXPECT_EQ(FormatOhms({9, 2}, UnitSymbols::Latin, ".", OhmUnit::KiloOhm), "0.9 kΩ");
    EXPECT_EQ(FormatOhms({4465, 0}, UnitSymbols::Russian, ",", OhmUnit::KiloOhm), "4,465 кОм");
    EXPECT_EQ(FormatOhms({15, 5}, UnitSymbols::Latin, ".", OhmUnit::Ohm), "1500000 Ω");
    EXPECT_EQ(FormatOhms({1, 3}, UnitSymbols::Russian, ".", OhmUnit::GigaOhm), "0.000001 ГОм");
    const std::pair<Decimal, OhmUnit> units[] = {{{999, 0}, OhmUnit::Ohm},       {{1, 3}, OhmUnit::KiloOhm},
                                                 {{999999, -3}, OhmUnit::Ohm},    {{1, 6}, OhmUnit::MegaOhm},
                                                 {{47, 8}, OhmUnit::GigaOhm},     {{47, -2}, OhmUnit::Ohm}};
    // The unit changes exactly at 1000: 999.999 Ohm stays in ohms and is not rounded up into kOhm.
    // Values below one ohm stay in ohms too, having no smaller unit.
    for (const auto& [ohms, unit] : units) EXPECT_EQ(UnitFor(ohms), unit) << FormatDecimal(ohms);
}

}  // namespace
