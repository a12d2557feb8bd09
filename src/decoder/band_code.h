#pragma once
// The rules of a four- or five-band colour code, once, and the questions a
// reader asks after a decode. Pure: no globals, no drawing, no program state;
// every number is an exact decimal.
//
// Colours are numbered as the program's legend numbers them, 1 silver to
// 12 white. The rules are the program's own, blue's 0.2 % included.
#include <array>
#include <cstdint>
#include <span>

#include "decoder/decimal.h"
#include "decoder/e_series.h"

enum class BandColour : std::uint8_t {
    Silver = 1,
    Gold,
    Black,
    Brown,
    Red,
    Orange,
    Yellow,
    Green,
    Blue,
    Violet,
    Grey,
    White,
};
constexpr std::uint8_t kBandColours = 12;

// What one colour stands for; hasDigit / hasTolerance false where it has none.
struct BandColourValues {
    bool hasDigit;
    std::uint8_t digit;
    int multiplierExponent;  // every colour has a multiplier: 10^-2 to 10^9
    bool hasTolerance;
    Decimal tolerancePercent;
};
// Colour number 1-12; anything else has no digit, tolerance or multiplier
// worth reading (callers check KnownColour first).
bool KnownColour(std::uint8_t colour);
BandColourValues ValuesOfColour(std::uint8_t colour);

enum class BandRole : std::uint8_t { Digit, Multiplier, Tolerance };
// The role of band 1-5 in a code of four or five bands.
BandRole RoleOfBand(std::uint8_t bandCount, std::uint8_t band);

enum class CodeError : std::uint8_t {
    None,
    TooFewBands,   // fewer than four
    TooManyBands,  // more than five
    FaultyBands,   // see faults
};

enum class BandFault : std::uint8_t {
    None,
    UnknownColour,   // not a colour number 1-12
    NotADigit,       // silver or gold where a digit stands
    ZeroFirstDigit,  // black as the first digit
    NoTolerance,     // black, orange, yellow or white as the tolerance
};

struct DecodedCode {
    CodeError error = CodeError::None;
    std::uint8_t bandCount = 0;
    std::array<BandFault, 6> faults{};  // by band 1-5; entry 0 unused
    Decimal ohms;                       // the code's two or three digits x 10^multiplier
    Decimal tolerancePercent;
    bool Valid() const { return error == CodeError::None; }
};

// Four or five colours, first band first.
DecodedCode DecodeBandCode(std::span<const std::uint8_t> colours);

// The lowest and highest value the tolerance allows.
struct ToleranceRange {
    Decimal lowestOhms;
    Decimal highestOhms;
};
ToleranceRange RangeOf(Decimal ohms, Decimal tolerancePercent);

// The bands read from the other side, and which reading is likelier.
enum class OtherEndVerdict : std::uint8_t {
    NoWarning,         // the other reading is no valid code, or means the same
    BothPlausible,     // both readings are valid; nothing says which is meant
    ThisEndLikelier,   // both valid, only this one's value is in its tolerance's series
    OtherEndLikelier,  // only the other reading is valid, or only its value is in its series
    WrongEnd,          // gold or silver at band 1: they stand only at the tolerance end
};
struct OtherEnd {
    DecodedCode reading;  // of the reversed colours (whether valid or not)
    OtherEndVerdict verdict = OtherEndVerdict::NoWarning;
};
OtherEnd ReadOtherEnd(std::span<const std::uint8_t> colours);

// A decode with all the checks after it; range and series only for a valid
// code.
struct CodeReport {
    DecodedCode code;
    ToleranceRange range;
    SeriesCheck series{};
    OtherEnd otherEnd;
};
CodeReport ReportOnCode(std::span<const std::uint8_t> colours);
