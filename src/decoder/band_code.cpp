/*
 * Decodes a four- or five-band colour code into an exact resistance and tolerance, and judges
 * whether it was meant to be read from the other end. DecodeBandCode checks each band against one
 * table of colour values and computes the numbers only if no band is faulty. ReportOnCode decodes
 * once and passes that result on to the range, the series check and OtherEndOf, which decodes the
 * reversed bands and compares the two. Nothing is kept between calls.
 */
#include "decoder/band_code.h"

#include <algorithm>

#include "decoder/e_series.h"

namespace {

// Stands at index 0 of the table, so colour numbers index it directly, and is also the answer for
// unknown colours.
constexpr BandColourValues kNone{false, 0, 0, false, {}};

// Colour k (3-12) has the digit k - 3 and every colour k the multiplier
// 10^(k - 3); the tolerances are the program's, blue 0.2 % among them.
constexpr std::array<BandColourValues, kBandColours + 1> kColourValues = {{
    kNone,
    {false, 0, -2, true, {10, 0}},  // silver
    {false, 0, -1, true, {5, 0}},   // gold
    {true, 0, 0, false, {}},        // black
    {true, 1, 1, true, {1, 0}},     // brown
    {true, 2, 2, true, {2, 0}},     // red
    {true, 3, 3, false, {}},        // orange
    {true, 4, 4, false, {}},        // yellow
    {true, 5, 5, true, {5, -1}},    // green
    {true, 6, 6, true, {2, -1}},    // blue
    {true, 7, 7, true, {1, -1}},    // violet
    {true, 8, 8, true, {5, -2}},    // grey
    {true, 9, 9, false, {}},        // white
}};

BandFault DigitFault(std::uint8_t colour, bool first)
{
    // The colour must be known before it may index the table; the two checks below rely on this.
    if (!KnownColour(colour)) return BandFault::UnknownColour;
    const BandColourValues& values = kColourValues[colour];
    if (!values.hasDigit) return BandFault::NotADigit;
    // Black has a digit, but as the first band it would give a leading zero; in later bands it is
    // accepted.
    if (first && values.digit == 0) return BandFault::ZeroFirstDigit;
    return BandFault::None;
}

BandFault MultiplierFault(std::uint8_t colour)
{
    return KnownColour(colour) ? BandFault::None : BandFault::UnknownColour;
}

BandFault ToleranceFault(std::uint8_t colour)
{
    if (!KnownColour(colour)) return BandFault::UnknownColour;
    return kColourValues[colour].hasTolerance ? BandFault::None : BandFault::NoTolerance;
}

}  // namespace

bool KnownColour(std::uint8_t colour) { return colour >= 1 && colour <= kBandColours; }

BandColourValues ValuesOfColour(std::uint8_t colour) { return KnownColour(colour) ? kColourValues[colour] : kNone; }

// Counts from the end: with four bands, 1 and 2 are digits, 3 the multiplier and 4 the tolerance.
// Neither argument is checked.
BandRole RoleOfBand(std::uint8_t bandCount, std::uint8_t band)
{
    if (band == bandCount) return BandRole::Tolerance;
    if (band == bandCount - 1) return BandRole::Multiplier;
    return BandRole::Digit;
}

DecodedCode DecodeBandCode(std::span<const std::uint8_t> colours)
{
    DecodedCode code;
    // Capped because a plain cast would wrap: 256 colours would count as 0.
    code.bandCount = static_cast<std::uint8_t>(std::min<std::size_t>(colours.size(), 255));
    if (colours.size() < 4) {
        code.error = CodeError::TooFewBands;
        return code;
    }
    if (colours.size() > 5) {
        code.error = CodeError::TooManyBands;
        return code;
    }
    // Every band is checked, so each faulty one is named.
    const std::size_t digits = colours.size() - 2;
    bool faulty = false;
    for (std::size_t band = 1; band <= colours.size(); ++band) {
        const std::uint8_t colour = colours[band - 1];
        BandFault fault = BandFault::None;
        if (band <= digits) {
            fault = DigitFault(colour, band == 1);
        } else if (band == digits + 1) {
            fault = MultiplierFault(colour);
        } else {
            fault = ToleranceFault(colour);
        }
        // Bands count from 1 here and colours from 0; the length checks above keep band within the
        // six entries of faults.
        code.faults[band] = fault;
        faulty = faulty || fault != BandFault::None;
    }
    if (faulty) {
        code.error = CodeError::FaultyBands;
        return code;
    }
    // Yellow, violet, red, gold (7, 10, 5, 2): the digits give 47, red the exponent 2 and gold 5
    // %, so ohms is {47, 2}, or 4700. The table is indexed unchecked here, as a faulty band has
    // already returned.
    std::int64_t mantissa = 0;
    for (std::size_t band = 1; band <= digits; ++band) mantissa = mantissa * 10 + kColourValues[colours[band - 1]].digit;
    code.ohms = {mantissa, kColourValues[colours[digits]].multiplierExponent};
    code.tolerancePercent = kColourValues[colours[digits + 1]].tolerancePercent;
    return code;
}

ToleranceRange RangeOf(Decimal ohms, Decimal tolerancePercent)
{
    // The factor {1, -2} turns percent into a fraction without rounding: {47, 2} at 5 % has a
    // spread of 235, so the range is 4465 to 4935.
    const Decimal spread = ohms * tolerancePercent * Decimal{1, -2};
    return {ohms - spread, ohms + spread};
}

namespace {

bool InItsSeries(const DecodedCode& code) { return InSeries(code.ohms, SeriesForTolerance(code.tolerancePercent)); }

// The other end, with this end's reading already made.
OtherEnd OtherEndOf(std::span<const std::uint8_t> colours, const DecodedCode& thisReading)
{
    OtherEnd other;
    if (colours.size() < 4 || colours.size() > 5) {
        other.reading = thisReading;  // no code either way
        return other;
    }
    std::array<std::uint8_t, 5> reversed{};
    std::reverse_copy(colours.begin(), colours.end(), reversed.begin());
    other.reading = DecodeBandCode(std::span(reversed).first(colours.size()));
    // Gold and silver stand only at the tolerance end.
    const std::uint8_t first = colours.front();
    // Tested before validity, so the wrong end is reported even when the reversed bands are no
    // valid code either.
    if (first == static_cast<std::uint8_t>(BandColour::Gold) || first == static_cast<std::uint8_t>(BandColour::Silver)) {
        other.verdict = OtherEndVerdict::WrongEnd;
        return other;
    }
    // The verdict stays NoWarning; a code ending in gold or silver lands here, since reversed it
    // starts with a colour that has no digit.
    if (!other.reading.Valid()) return other;
    if (!thisReading.Valid()) {
        other.verdict = OtherEndVerdict::OtherEndLikelier;
        return other;
    }
    // The same value and tolerance both ways is nothing to warn about.
    if (thisReading.ohms == other.reading.ohms && thisReading.tolerancePercent == other.reading.tolerancePercent) {
        return other;
    }
    // Each reading is held against the series of its own tolerance. Red, red, brown, brown is 220
    // ohms at 1 %, not in E96; reversed it is 1100 ohms at 2 %, which is in E48, so the other end
    // is likelier.
    const bool thisInSeries = InItsSeries(thisReading), otherInSeries = InItsSeries(other.reading);
    if (thisInSeries == otherInSeries) {
        other.verdict = OtherEndVerdict::BothPlausible;
    } else {
        other.verdict = thisInSeries ? OtherEndVerdict::ThisEndLikelier : OtherEndVerdict::OtherEndLikelier;
    }
    return other;
}

}  // namespace

OtherEnd ReadOtherEnd(std::span<const std::uint8_t> colours) { return OtherEndOf(colours, DecodeBandCode(colours)); }

CodeReport ReportOnCode(std::span<const std::uint8_t> colours)
{
    CodeReport report;
    report.code = DecodeBandCode(colours);
    // A failed decode leaves both numbers at zero, while the neighbour search in CheckSeries needs
    // a positive value; a valid code has one, as its first digit is not zero.
    if (report.code.Valid()) {
        report.range = RangeOf(report.code.ohms, report.code.tolerancePercent);
        report.series = CheckSeries(report.code.ohms, report.code.tolerancePercent);
    }
    // Also done for a faulty code, which may be valid from the other side.
    report.otherEnd = OtherEndOf(colours, report.code);
    return report;
}
