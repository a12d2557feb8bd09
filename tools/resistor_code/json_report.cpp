/*
 * Writes an answer that is already worked out as one JSON object, member by member through
 * JsonWriter, so the order of the calls is the order of the keys. A valid answer and a faulty one
 * take different branches: "valid" comes near the front and tells a reader which members follow.
 * The two entry points that take raw input first build the answer with AnswerForCode or
 * AnswerForValue and then share the same writers. The names given to enum values here are part of
 * the output, so renaming one changes what readers of the JSON see.
 */
#include "resistor_code/json_report.h"

#include <string>

#include "decoder/letter_code.h"
#include "resistor_code/colour_names.h"
#include "resistor_code/json_writer.h"

namespace {

std::string Exact(Decimal value) { return FormatDecimal(value); }

void Colours(JsonWriter& json, std::string_view key, std::span<const std::uint8_t> colours)
{
    json.BeginArray(key);
    for (const std::uint8_t colour : colours) {
        // ColourName throws for a number outside 1-12, so a colour is checked first and may be
        // written as "unknown"; the empty key makes it an array element.
        json.String({}, KnownColour(colour) ? ColourName(colour, Language::English) : "unknown");
    }
    json.EndArray();
}

void LetterCodes(JsonWriter& json, Decimal ohms, Decimal tolerance)
{
    json.BeginObject("letter_code")
        .String("latin", LetterCode(ohms, tolerance, LetterScript::Latin))
        .String("cyrillic", LetterCode(ohms, tolerance, LetterScript::Cyrillic))
        .EndObject();
}

std::string_view FaultName(BandFault fault)
{
    switch (fault) {
    case BandFault::UnknownColour: return "unknown_colour";
    case BandFault::NotADigit: return "not_a_digit";
    case BandFault::ZeroFirstDigit: return "zero_first_digit";
    case BandFault::NoTolerance: return "no_tolerance";
    default: return "none";
    }
}

std::string_view VerdictName(OtherEndVerdict verdict)
{
    switch (verdict) {
    case OtherEndVerdict::BothPlausible: return "both_plausible";
    case OtherEndVerdict::ThisEndLikelier: return "this_end_likelier";
    case OtherEndVerdict::OtherEndLikelier: return "other_end_likelier";
    case OtherEndVerdict::WrongEnd: return "wrong_end";
    default: return "no_warning";
    }
}

std::string_view ValueErrorName(ValueError error)
{
    switch (error) {
    case ValueError::Empty: return "empty";
    case ValueError::Unreadable: return "unreadable";
    case ValueError::TooManyDigits: return "too_many_digits";
    case ValueError::BelowLowest: return "below_lowest";
    case ValueError::AboveHighest: return "above_highest";
    case ValueError::NoToleranceColour: return "no_tolerance_colour";
    case ValueError::BadBandCount: return "bad_band_count";
    default: return "none";
    }
}

// Called for valid and faulty codes alike, so "other_end" is in every code report; its ohms and
// tolerance are there just when the reversed reading is valid.
void OtherEndMembers(JsonWriter& json, const CodeAnswer& answer)
{
    const DecodedCode& reading = answer.report.otherEnd.reading;
    // Colours 4, 3, 5, 2 (brown, black, red, gold) become 2, 5, 3, 4, the order seen from the
    // other end.
    const std::vector<std::uint8_t> reversed(answer.colours.rbegin(), answer.colours.rend());
    json.BeginObject("other_end");
    Colours(json, "bands", reversed);
    json.Bool("valid", reading.Valid());
    if (reading.Valid()) json.Number("ohms", Exact(reading.ohms)).Number("tolerance_percent", Exact(reading.tolerancePercent));
    json.String("verdict", VerdictName(answer.report.otherEnd.verdict)).EndObject();
}

}  // namespace

std::string CodeJson(const CodeAnswer& answer)
{
    const DecodedCode& code = answer.report.code;
    JsonWriter json;
    json.BeginObject().String("kind", "code").Bool("valid", code.Valid());
    Colours(json, "bands", answer.colours);
    json.Number("band_count", std::to_string(answer.colours.size()));
    if (code.Valid()) {
        json.Number("ohms", Exact(code.ohms)).Number("tolerance_percent", Exact(code.tolerancePercent));
        json.BeginObject("range")
            .Number("lowest_ohms", Exact(answer.report.range.lowestOhms))
            .Number("highest_ohms", Exact(answer.report.range.highestOhms))
            .EndObject();
        const SeriesCheck& series = answer.report.series;
        json.BeginObject("series").String("implied", SeriesName(series.implied)).Bool("in_implied", series.inImplied);
        json.BeginArray("member_of");
        for (int each = 0; each < kESeriesCount; ++each) {
            // Bit n stands for the series numbered n: a membership of 7 (bits 0, 1 and 2) gives
            // E6, E12 and E24.
            if (series.membership & (1u << each)) json.String({}, SeriesName(static_cast<ESeries>(each)));
        }
        json.EndArray();
        if (series.neighbours) {
            json.Number("nearest_below_ohms", Exact(series.neighbours->below))
                .Number("nearest_above_ohms", Exact(series.neighbours->above));
        } else {
            // The keys stay, as nulls, where there are no neighbours, so a reader finds the same
            // members in each valid code report.
            json.Null("nearest_below_ohms").Null("nearest_above_ohms");
        }
        json.EndObject();
        LetterCodes(json, code.ohms, code.tolerancePercent);
    } else {
        // What is neither too few nor too many bands counts as faulty bands, and the list below
        // then tells which.
        json.String("error", code.error == CodeError::TooFewBands    ? "too_few_bands"
                             : code.error == CodeError::TooManyBands ? "too_many_bands"
                                                                     : "faulty_bands");
        json.BeginArray("faults");
        // Faults are indexed by band number, from 1, while colours start at 0. Stopping at the
        // shorter of the two keeps a code with too many bands within the fault table.
        for (std::size_t band = 1; band <= answer.colours.size() && band < code.faults.size(); ++band) {
            if (code.faults[band] == BandFault::None) continue;
            json.BeginObject()
                .Number("band", std::to_string(band))
                .String("colour", KnownColour(answer.colours[band - 1])
                                      ? ColourName(answer.colours[band - 1], Language::English)
                                      : "unknown")
                .String("fault", FaultName(code.faults[band]))
                .EndObject();
        }
        json.EndArray();
    }
    OtherEndMembers(json, answer);
    // Text() is a reference into the local writer; returning by value copies it before the writer
    // is gone.
    return json.EndObject().Text();
}

std::string ValueJson(const ValueAnswer& answer)
{
    const BandsForValue& bands = answer.bands;
    JsonWriter json;
    json.BeginObject().String("kind", "value").Bool("valid", bands.error == ValueError::None);
    if (bands.error == ValueError::None) {
        json.Number("band_count", std::to_string(bands.bandCount));
        Colours(json, "bands", std::span<const std::uint8_t>(bands.colours.data(), bands.bandCount));
        json.Number("ohms", Exact(bands.ohms)).Number("tolerance_percent", Exact(bands.tolerancePercent));
        LetterCodes(json, bands.ohms, bands.tolerancePercent);
    } else {
        // The offset counts bytes from the start of the text that "error_in" names: for the "3%"
        // in "4k7 3%" it is 4, with length 2.
        json.String("error", ValueErrorName(bands.error))
            .String("error_in", answer.faultIn == ValuePart::Tolerance ? "tolerance" : "value")
            .BeginObject("where")
            .Number("offset", std::to_string(bands.where.offset))
            .Number("length", std::to_string(bands.where.length))
            .EndObject();
    }
    return json.EndObject().Text();
}

std::string DescribeCodeJson(std::span<const std::uint8_t> colours)
{
    return CodeJson(AnswerForCode({colours.begin(), colours.end()}));
}

std::string ValueToBandsJson(std::string_view value, std::uint8_t bandCount, std::string_view tolerance)
{
    return ValueJson(AnswerForValue(value, bandCount, tolerance));
}
