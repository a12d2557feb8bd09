#pragma once
// Everything the tool says, in English and in Russian, and the numbers as
// each language writes them: "4.7 kΩ", "±5%"; "4,7 кОм", "± 5 %".
// A text's {1}, {2}... stand for what Fill puts in.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "decoder/decimal.h"
#include "resistor_code/language.h"

struct Texts {
    std::string_view help;
    std::string_view refusal;  // {1} the reason; the tool's name and where to look
    std::string_view fault;    // {1} the reason; the tool's name

    // The command line.
    std::string_view unknownOption, missingOptionValue, badBandCount, nothingToRead, wrongColourCount, notAColour,
        optionWithColours;

    // A decode.
    std::string_view range;           // {1} lowest, {2} highest
    std::string_view seriesIn;        // {1} the series, {2} the tolerance
    std::string_view seriesAlso;      // {1} the other series it is in
    std::string_view seriesNotIn;     // {1} series, {2} tolerance, {3} below, {4} above
    std::string_view letterCode;      // {1} this language's script, {2} the other
    std::string_view otherEnd;        // {1} colours, {2} value, {3} tolerance
    std::string_view bothPlausible, thisEndLikelier, otherEndLikelier;
    std::string_view faultySeparator;  // between two faulty bands
    std::string_view notADigit;        // {1} band, {2} colour
    std::string_view zeroFirstDigit;   // {1} colour
    std::string_view noTolerance;      // {1} band, {2} colour
    std::string_view unknownColour;    // {1} band
    std::string_view readOtherEnd;     // {1} colours, {2} value, {3} tolerance

    // A value.
    std::string_view encoded;  // {1} value, {2} tolerance, {3} band count, {4} this script's letter code, {5} the other
    std::string_view fourBands, fiveBands;
    std::string_view emptyValue, unreadable, tooManyDigits, belowLowest, aboveHighest, noToleranceColour;
};

const Texts& TextsFor(Language language);

// `text` with {1} replaced by the first of `values`, {2} by the second...
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

// A resistance in its unit (or the one given, so a range stands in its
// value's unit), a tolerance with its sign, as `language` writes them.
std::string OhmsText(Decimal ohms, Language language, std::optional<OhmUnit> unit = std::nullopt);
std::string PercentText(Decimal percent, Language language);
// Colour names separated by spaces.
std::string ColoursText(std::span<const std::uint8_t> colours, Language language);
