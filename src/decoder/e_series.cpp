#include "decoder/e_series.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The published tables. E24's 2.7-4.7 and 8.2, and E192's 9.20, are not
// what rounding 10^(i/n) gives: the tables are the standard, not a formula.
constexpr std::array<std::uint16_t, 6> kE6 = {10, 15, 22, 33, 47, 68};
constexpr std::array<std::uint16_t, 12> kE12 = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<std::uint16_t, 24> kE24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                                33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array<std::uint16_t, 192> kE192 = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126,
    127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160,
    162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203,
    205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258,
    261, 264, 267, 271, 274, 277, 280, 284, 287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328,
    332, 336, 340, 344, 348, 352, 357, 361, 365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417,
    422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530,
    536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673,
    681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988,
};

// E96 and E48 are every second and every fourth entry of E192.
template <std::size_t Step>
constexpr std::array<std::uint16_t, kE192.size() / Step> EveryOfE192()
{
    std::array<std::uint16_t, kE192.size() / Step> series{};
    for (std::size_t i = 0; i < series.size(); ++i) series[i] = kE192[i * Step];
    return series;
}
constexpr auto kE96 = EveryOfE192<2>();
constexpr auto kE48 = EveryOfE192<4>();

// The decade the value falls in for a series of `digits` digits: the power
// of ten that puts the value's integer part at `digits` digits.
int DecadeExponent(Decimal normalised, int digits)
{
    return MantissaDigits(normalised) + normalised.exponent - digits;
}

}  // namespace

std::span<const std::uint16_t> SeriesDecade(ESeries series)
{
    switch (series) {
    case ESeries::E6: return kE6;
    case ESeries::E12: return kE12;
    case ESeries::E24: return kE24;
    case ESeries::E48: return kE48;
    case ESeries::E96: return kE96;
    case ESeries::E192: return kE192;
    }
    return kE192;
}

int SeriesDigits(ESeries series) { return series <= ESeries::E24 ? 2 : 3; }

ESeries SeriesForTolerance(Decimal tolerancePercent)
{
    if (tolerancePercent >= Decimal{20, 0}) return ESeries::E6;
    if (tolerancePercent >= Decimal{10, 0}) return ESeries::E12;
    if (tolerancePercent >= Decimal{5, 0}) return ESeries::E24;
    if (tolerancePercent >= Decimal{2, 0}) return ESeries::E48;
    if (tolerancePercent >= Decimal{1, 0}) return ESeries::E96;
    return ESeries::E192;
}

bool InSeries(Decimal ohms, ESeries series)
{
    const Decimal value = Normalised(ohms);
    const int digits = SeriesDigits(series);
    if (value.mantissa <= 0 || MantissaDigits(value) > digits) return false;
    std::int64_t significant = value.mantissa;
    for (int i = MantissaDigits(value); i < digits; ++i) significant *= 10;
    const auto decade = SeriesDecade(series);
    return std::binary_search(decade.begin(), decade.end(), significant);
}

std::uint8_t SeriesMembership(Decimal ohms)
{
    std::uint8_t bits = 0;
    for (int i = 0; i < kESeriesCount; ++i) {
        if (InSeries(ohms, static_cast<ESeries>(i))) bits |= static_cast<std::uint8_t>(1u << i);
    }
    return bits;
}

SeriesNeighbours NearestInSeries(Decimal ohms, ESeries series)
{
    const Decimal value = Normalised(ohms);
    const int digits = SeriesDigits(series);
    const int exponent = DecadeExponent(value, digits);
    const auto decade = SeriesDecade(series);
    // The decade's entries are s x 10^exponent; s and the value compare as
    // integers once both stand over the smaller power of ten.
    const int extra = MantissaDigits(value) - digits;
    std::int64_t scaledValue = value.mantissa, entryScale = 1;
    for (int i = 0; i < -extra; ++i) scaledValue *= 10;
    for (int i = 0; i < extra; ++i) entryScale *= 10;
    const auto above = std::upper_bound(decade.begin(), decade.end(), scaledValue,
                                        [&](std::int64_t v, std::uint16_t s) { return v < s * entryScale; });
    const auto notBelow = std::lower_bound(decade.begin(), decade.end(), scaledValue,
                                           [&](std::uint16_t s, std::int64_t v) { return s * entryScale < v; });
    // The value is at least the decade's first entry; the one below the
    // first is the previous decade's last, the one above the last the next
    // decade's first.
    SeriesNeighbours neighbours;
    neighbours.above = above == decade.end() ? Decimal{decade.front(), exponent + 1} : Decimal{*above, exponent};
    neighbours.below =
        notBelow == decade.begin() ? Decimal{decade.back(), exponent - 1} : Decimal{*(notBelow - 1), exponent};
    return neighbours;
}

SeriesCheck CheckSeries(Decimal ohms, Decimal tolerancePercent)
{
    SeriesCheck check;
    check.implied = SeriesForTolerance(tolerancePercent);
    check.membership = SeriesMembership(ohms);
    check.inImplied = (check.membership >> static_cast<int>(check.implied)) & 1u;
    if (!check.inImplied) check.neighbours = NearestInSeries(ohms, check.implied);
    return check;
}
