#pragma once
// A value typed as people write it, to the colours of a band code: 4k7,
// 4K7, 4.7k, "4,7 кОм", 4к7, 4700, 0R47, R47, 1M, 1М5, "470 Ω", "470 Ом",
// "4.7 kOhm", with an optional tolerance letter (4K7J) or percentage
// ("4k7 5%", "±1 %"). UTF-8 throughout.
//
// How it reads: a point or a comma is the decimal point (no grouping of
// thousands); a unit letter of either script (R Е K К M М G Г T Т, either
// case) stands for the point or follows the number, so m and м are mega
// (no colour code reaches milliohms); then optionally Ω, the ohm sign, Ом or
// Ohm(s); then optionally a tolerance letter of either script, right after
// the unit letter or after a space, or a percentage ("5%", "± 0,5 %",
// "+-1%"). A tolerance letter after a plain number needs a unit first
// ("4700 K" is 4.7 MOhm; "4700RK" is 4.7 kOhm 10 %).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "decoder/decimal.h"

enum class ValueError : std::uint8_t {
    None,
    Empty,              // nothing but spaces
    Unreadable,         // the part at `where` is no number, unit or tolerance
    TooManyDigits,      // more significant digits than the bands have
    BelowLowest,        // under 0.10 Ohm (four bands) or 1.00 Ohm (five)
    AboveHighest,       // over 99 GOhm (four bands) or 999 GOhm (five)
    NoToleranceColour,  // no band colour has this tolerance
    BadBandCount,       // bands asked for that are neither 4 nor 5
};

// Where in the input a fault lies, in bytes.
struct TextSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

struct ParsedValue {
    ValueError error = ValueError::None;
    TextSpan where;  // of the fault
    Decimal ohms;
    std::optional<Decimal> tolerancePercent;  // if the text gave one
    TextSpan valuePart, tolerancePart;        // where each stood
};
ParsedValue ParseValue(std::string_view text);

// A tolerance on its own: "5", "0.5", "5%", "±1 %", or a tolerance letter
// of either script (J, И).
struct ParsedTolerance {
    ValueError error = ValueError::None;
    TextSpan where;
    Decimal percent;
};
ParsedTolerance ParseTolerance(std::string_view text);

struct BandsForValue {
    ValueError error = ValueError::None;
    TextSpan where;
    std::uint8_t bandCount = 0;  // also for TooManyDigits: the bands the digits exceed
    std::array<std::uint8_t, 5> colours{};  // colour numbers 1-12, first band first
    Decimal ohms;
    Decimal tolerancePercent;
};
// bandCount 0: four bands if two significant digits and a four-band
// multiplier will do, else five. The tolerance the text gives, else the one
// asked for, else 5 % for four bands and 1 % for five; an explicit
// tolerance argument wins over the text's.
BandsForValue ColoursForValue(Decimal ohms, std::uint8_t bandCount = 0,
                              std::optional<Decimal> tolerancePercent = std::nullopt);
BandsForValue ColoursForText(std::string_view text, std::uint8_t bandCount = 0,
                             std::optional<Decimal> tolerancePercent = std::nullopt);
