#include "decoder/decimal.h"

#include <array>

namespace {

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

// 10^0 to 10^18, all an int64 holds.
constexpr std::array<std::int64_t, 19> kIntegerPowers = [] {
    std::array<std::int64_t, 19> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// A zero or negative count leaves the mantissa as it is, which the ordering below relies on.
// Overflow is not checked.
std::int64_t Scaled(std::int64_t mantissa, int zeros)
{
    while (zeros-- > 0) mantissa *= 10;
    return mantissa;
}

// Both mantissas over the smaller exponent.
struct Aligned {
    std::int64_t a, b;
    int exponent;
};
// {47, 2} and {235, 0} become 4700 and 235 over exponent 0. Only the mantissa with the larger
// exponent is scaled, so no digit is dropped.
Aligned Align(Decimal a, Decimal b)
{
    if (a.exponent < b.exponent) return {a.mantissa, Scaled(b.mantissa, b.exponent - a.exponent), a.exponent};
    return {Scaled(a.mantissa, a.exponent - b.exponent), b.mantissa, b.exponent};
}

std::int64_t Magnitude(std::int64_t value) { return value < 0 ? -value : value; }

}  // namespace

Decimal Normalised(Decimal value)
{
    // Zero has to leave first: it divides by ten forever, and the loop would not end.
    if (value.mantissa == 0) return {};
    while (value.mantissa % 10 == 0) {
        value.mantissa /= 10;
        ++value.exponent;
    }
    return value;
}

int MantissaDigits(Decimal value)
{
    // Counts up until the next power of ten exceeds the value; the limit of 19 keeps the index
    // inside the table.
    const std::int64_t magnitude = Magnitude(value.mantissa);
    int digits = 1;
    while (digits < 19 && magnitude >= kIntegerPowers[digits]) ++digits;
    return digits;
}

bool operator==(Decimal a, Decimal b)
{
    const Decimal x = Normalised(a), y = Normalised(b);
    return x.mantissa == y.mantissa && x.exponent == y.exponent;
}

std::strong_ordering operator<=>(Decimal a, Decimal b)
{
    // The common case: the larger exponent's mantissa scales down to the
    // other's without overflow, and the mantissas compare as they are.
    const int gap = a.exponent - b.exponent;
    // The bound keeps the product below 10^18: with a gap of 2 the mantissa must be under 10^16.
    // {47, 2} against {4701, 0} compares 4700 with 4701.
    if (gap >= 0 && gap < 19 && Magnitude(a.mantissa) < kIntegerPowers[18 - gap]) {
        return a.mantissa * kIntegerPowers[gap] <=> b.mantissa;
    }
    if (gap < 0 && gap > -19 && Magnitude(b.mantissa) < kIntegerPowers[18 + gap]) {
        return a.mantissa <=> b.mantissa * kIntegerPowers[-gap];
    }
    const Decimal x = Normalised(a), y = Normalised(b);
    const auto sign = [](Decimal d) { return d.mantissa < 0 ? -1 : (d.mantissa > 0 ? 1 : 0); };
    // Signs come first because zero has no order of magnitude: MantissaDigits gives it one digit,
    // which would rank it above 0.001.
    if (sign(x) != sign(y) || sign(x) == 0) return sign(x) <=> sign(y);
    // Same sign: the order of magnitude first, then the digits, aligned to
    // the same count (which keeps both within 19 digits).
    const int magnitudeX = MantissaDigits(x) + x.exponent, magnitudeY = MantissaDigits(y) + y.exponent;
    // Digits plus exponent is the length of the integer part: {47, 2} gives 4, as 4700 has four
    // digits. The longer one is larger.
    std::strong_ordering byMagnitude = magnitudeX <=> magnitudeY;
    if (byMagnitude == 0) {
        const int digitsX = MantissaDigits(x), digitsY = MantissaDigits(y);
        // At most one of the two counts is positive, so only the shorter mantissa gains zeros.
        const std::int64_t mx = Scaled(Magnitude(x.mantissa), digitsY - digitsX);
        const std::int64_t my = Scaled(Magnitude(y.mantissa), digitsX - digitsY);
        byMagnitude = mx <=> my;
    }
    // Magnitudes were compared, so for two negative values the order is reversed.
    return sign(x) > 0 ? byMagnitude : 0 <=> byMagnitude;
}

Decimal operator+(Decimal a, Decimal b)
{
    const Aligned both = Align(a, b);
    return {both.a + both.b, both.exponent};
}

Decimal operator-(Decimal a, Decimal b)
{
    const Aligned both = Align(a, b);
    return {both.a - both.b, both.exponent};
}

// Nothing is normalised or checked for overflow; the mantissas' product must fit an int64.
Decimal operator*(Decimal a, Decimal b) { return {a.mantissa * b.mantissa, a.exponent + b.exponent}; }

double ToDouble(Decimal value)
{
    // One correctly rounded operation on two exact doubles gives the nearest
    // double, as long as the mantissa is exact (below 2^53).
    value = Normalised(value);
    const auto mantissa = static_cast<double>(value.mantissa);
    if (value.exponent >= 0) return mantissa * kExactPowers.at(value.exponent);
    // Divides because negative powers of ten have no exact double: {47, -1} is 47 / 10. In both
    // branches, at() throws for a power beyond 22.
    return mantissa / kExactPowers.at(-value.exponent);
}

std::string FormatDecimal(Decimal value, std::string_view decimalSeparator)
{
    std::string digits = std::to_string(Magnitude(value.mantissa));
    // The sign is kept apart so that padding zeros go between it and the digits.
    std::string text = value.mantissa < 0 ? "-" : "";
    if (value.exponent >= 0) return text + digits + std::string(value.exponent, '0');
    const auto fraction = static_cast<std::size_t>(-value.exponent);
    // Pads until one digit stands before the separator: {5, -2} becomes 005, split into 0 and 05.
    if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
    const std::size_t point = digits.size() - fraction;
    return text.append(digits, 0, point).append(decimalSeparator).append(digits, point);
}

namespace {

// The entries' order must match OhmUnit, since UnitFor casts an index to it and FormatOhms casts
// it back.
struct UnitSpelling {
    int exponent;
    std::string_view latin, russian;
};
// By OhmUnit.
constexpr std::array<UnitSpelling, 4> kUnits = {{
    {0, "Ω", "Ом"},
    {3, "kΩ", "кОм"},
    {6, "MΩ", "МОм"},
    {9, "GΩ", "ГОм"},
}};

}  // namespace

OhmUnit UnitFor(Decimal ohms)
{
    const Decimal magnitude{Magnitude(ohms.mantissa), ohms.exponent};
    // Steps down from the largest unit: 4700 is below 10^9 and 10^6 but not 10^3, so it stops at
    // kilo-ohms. Values under 1, zero included, end at plain ohms.
    std::size_t unit = kUnits.size() - 1;
    while (unit > 0 && magnitude < Decimal{1, kUnits[unit].exponent}) --unit;
    return static_cast<OhmUnit>(unit);
}

std::string FormatOhms(Decimal ohms, UnitSymbols units, std::string_view decimalSeparator, std::optional<OhmUnit> unit)
{
    const UnitSpelling& spelling = kUnits[static_cast<std::size_t>(unit.value_or(UnitFor(ohms)))];
    // Only the exponent changes, so the digits stay: {47, 2} in kilo-ohms is {47, -1}, written
    // 4.7.
    const Decimal scaled{ohms.mantissa, ohms.exponent - spelling.exponent};
    return FormatDecimal(scaled, decimalSeparator) + " " +
           std::string(units == UnitSymbols::Latin ? spelling.latin : spelling.russian);
}
