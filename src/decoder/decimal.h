#pragma once
// An exact decimal, mantissa x 10^exponent, for resistances and tolerances:
// 4.7 kOhm is {47, 2}. The mantissa keeps the digits it was given, so a
// five-band 10.0 kOhm ({100, 2}) still writes as 10.0; equality and order
// are by value.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Decimal {
    std::int64_t mantissa = 0;
    int exponent = 0;
};

// The same value with trailing zeros taken off the mantissa ({100, 2} gives
// {1, 4}); zero is {0, 0}.
Decimal Normalised(Decimal value);
bool operator==(Decimal a, Decimal b);
std::strong_ordering operator<=>(Decimal a, Decimal b);

// Exact arithmetic; the result's exponent is the smaller of the two (the
// sum of the two for a product), so no digit is lost. Exact while the
// result's mantissa fits 18 digits, as every band code's values and ranges
// do (999 GOhm and 0.05 % need 7).
Decimal operator+(Decimal a, Decimal b);
Decimal operator-(Decimal a, Decimal b);
Decimal operator*(Decimal a, Decimal b);

// How many digits the mantissa has (0 has one).
int MantissaDigits(Decimal value);

// The nearest double.
double ToDouble(Decimal value);

// Plain decimal text with every digit the mantissa holds and no exponent:
// {47, -1} "4.7", {100, 2} "10000", {5, -2} "0.05".
std::string FormatDecimal(Decimal value, std::string_view decimalSeparator = ".");

enum class UnitSymbols : std::uint8_t {
    Latin,    // Ω kΩ MΩ GΩ
    Russian,  // Ом кОм МОм ГОм
};

enum class OhmUnit : std::uint8_t { Ohm, KiloOhm, MegaOhm, GigaOhm };
// The largest of the four units that leaves at least 1 before the point.
OhmUnit UnitFor(Decimal ohms);

// A resistance with the mantissa's digits and a space before the unit, in
// the unit given or else UnitFor's: {100, 2} "10.0 kΩ", {47, -2} "0.47 Ω",
// {47, 2} Russian "4,7 кОм"; {9, 2} in kilo-ohms "0.9 kΩ", so a range can
// stand in its value's unit.
std::string FormatOhms(Decimal ohms, UnitSymbols units, std::string_view decimalSeparator = ".",
                       std::optional<OhmUnit> unit = std::nullopt);
