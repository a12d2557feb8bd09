/*
 * Puts an answer into sentences: phrases come from the language's Texts, and Fill sets the
 * computed parts into them. CodeText and ValueText describe an answer that holds a result, while
 * CodeFaultLine and ValueFaultLine explain one that does not, so the caller must look at the
 * answer's validity first and choose. The success texts end in a newline; the fault lines add none
 * of their own. Words the user typed reach the output through Quoted.
 */
#include "resistor_code/text_report.h"

#include <string>

#include "decoder/letter_code.h"
#include "hosts/terminal_text.h"
#include "resistor_code/colour_names.h"
#include "resistor_code/texts.h"

namespace {

std::string Number(int value) { return std::to_string(value); }

// The other series the value is in, besides `implied`: "E6, E12".
std::string OtherSeries(std::uint8_t membership, ESeries implied)
{
    // Membership 7 (E6, E12, E24) with E24 implied gives "E6, E12".
    std::string list;
    for (int series = 0; series < kESeriesCount; ++series) {
        if ((membership & (1u << series)) == 0 || series == static_cast<int>(implied)) continue;
        if (!list.empty()) list += ", ";
        list += SeriesName(static_cast<ESeries>(series));
    }
    return list;
}

// The letter code in the language's script, then in the other. Where a
// script has no letter for the tolerance (Latin for 0.2 %, Cyrillic for
// 0.05 %) the percentage follows the code, as it is written then and as
// the tool reads it back: 1K0 ±0.2%.
struct LetterCodes {
    std::string own, other;
};
LetterCodes LetterCodesFor(Decimal ohms, Decimal tolerance, Language language)
{
    // Run once for each script, as a tolerance may have a letter in one and need the percentage in
    // the other.
    const auto written = [&](LetterScript script) {
        std::string code = LetterCode(ohms, tolerance, script);
        if (ToleranceLetter(tolerance, script).empty()) code.append(" ").append(PercentText(tolerance, language));
        return code;
    };
    const std::string latin = written(LetterScript::Latin), cyrillic = written(LetterScript::Cyrillic);
    return language == Language::Russian ? LetterCodes{cyrillic, latin} : LetterCodes{latin, cyrillic};
}

}  // namespace

// The typed text passes through TerminalSafe, the quotes around it do not. Code that shows user
// input should come through here rather than append it raw.
std::string Quoted(std::string_view typed)
{
    std::string quoted(1, '\'');
    quoted += TerminalSafe(typed);
    return quoted += '\'';
}

std::string CodeText(const CodeAnswer& answer, Language language)
{
    const Texts& texts = TextsFor(language);
    const DecodedCode& code = answer.report.code;
    const std::string tolerance = PercentText(code.tolerancePercent, language);
    std::string text = OhmsText(code.ohms, language) + " " + tolerance + "\n";
    // The range and the series' neighbours in the value's own unit: 0.9 kΩ to 1.1 kΩ.
    const OhmUnit unit = UnitFor(code.ohms);
    text += Fill(texts.range, {OhmsText(Normalised(answer.report.range.lowestOhms), language, unit),
                               OhmsText(Normalised(answer.report.range.highestOhms), language, unit)});
    text += '\n';
    const SeriesCheck& series = answer.report.series;
    const std::string implied(SeriesName(series.implied));
    if (series.inImplied) {
        text += Fill(texts.seriesIn, {implied, tolerance});
    } else {
        text += Fill(texts.seriesNotIn, {implied, tolerance, OhmsText(series.neighbours->below, language, unit),
                                         OhmsText(series.neighbours->above, language, unit)});
    }
    const std::string others = OtherSeries(series.membership, series.implied);
    // With no further series the sentence is left out altogether, so no empty list is printed.
    if (!others.empty()) text += Fill(texts.seriesAlso, {others});
    text += '\n';
    const LetterCodes letterCodes = LetterCodesFor(code.ohms, code.tolerancePercent, language);
    text += Fill(texts.letterCode, {letterCodes.own, letterCodes.other});
    text += '\n';

    const OtherEnd& otherEnd = answer.report.otherEnd;
    // The other end is mentioned only with both a warning and a valid reading: without a valid
    // reading there are no ohms to show, and NoWarning means silence even when there is one.
    if (otherEnd.verdict != OtherEndVerdict::NoWarning && otherEnd.reading.Valid()) {
        std::vector<std::uint8_t> reversed(answer.colours.rbegin(), answer.colours.rend());
        text += Fill(texts.otherEnd, {ColoursText(reversed, language), OhmsText(otherEnd.reading.ohms, language),
                                      PercentText(otherEnd.reading.tolerancePercent, language)});
        switch (otherEnd.verdict) {
        case OtherEndVerdict::ThisEndLikelier: text += texts.thisEndLikelier; break;
        case OtherEndVerdict::OtherEndLikelier: text += texts.otherEndLikelier; break;
        default: text += texts.bothPlausible; break;
        }
        text += "\n";
    }
    return text;
}

std::string CodeFaultLine(const CodeAnswer& answer, Language language)
{
    const Texts& texts = TextsFor(language);
    std::string reason;
    // Collects the fault of each band rather than stopping at the first: faults in bands 1 and 3
    // give two reasons with one separator between them.
    for (std::size_t band = 1; band <= answer.colours.size() && band < answer.report.code.faults.size(); ++band) {
        const BandFault fault = answer.report.code.faults[band];
        if (fault == BandFault::None) continue;
        if (!reason.empty()) reason += texts.faultySeparator;
        const std::uint8_t colour = answer.colours[band - 1];
        const std::string bandNumber = Number(static_cast<int>(band));
        switch (fault) {
        case BandFault::NotADigit: reason += Fill(texts.notADigit, {bandNumber, ColourName(colour, language)}); break;
        case BandFault::ZeroFirstDigit: reason += Fill(texts.zeroFirstDigit, {ColourName(colour, language)}); break;
        case BandFault::NoTolerance: reason += Fill(texts.noTolerance, {bandNumber, ColourName(colour, language)}); break;
        // No name is asked for here, since ColourName throws for a number outside 1-12; the band
        // number has to do.
        default: reason += Fill(texts.unknownColour, {bandNumber}); break;
        }
    }
    const OtherEnd& otherEnd = answer.report.otherEnd;
    if (otherEnd.reading.Valid()) {
        std::vector<std::uint8_t> reversed(answer.colours.rbegin(), answer.colours.rend());
        // Appended without the separator, so any gap or punctuation before it has to come from the
        // phrase itself.
        reason += Fill(texts.readOtherEnd, {ColoursText(reversed, language), OhmsText(otherEnd.reading.ohms, language),
                                            PercentText(otherEnd.reading.tolerancePercent, language)});
    }
    return Fill(texts.fault, {reason});
}

std::string ValueText(const ValueAnswer& answer, Language language)
{
    const Texts& texts = TextsFor(language);
    const BandsForValue& bands = answer.bands;
    // `bandCount` says how much of the array is in use: with 4, a fifth entry is not shown.
    const std::span<const std::uint8_t> colours(bands.colours.data(), bands.bandCount);
    std::string text = ColoursText(colours, language) + "\n";
    const std::string count(bands.bandCount == 5 ? texts.fiveBands : texts.fourBands);
    const LetterCodes letterCodes = LetterCodesFor(bands.ohms, bands.tolerancePercent, language);
    text += Fill(texts.encoded, {OhmsText(bands.ohms, language), PercentText(bands.tolerancePercent, language), count,
                                 letterCodes.own, letterCodes.other});
    return text + "\n";
}

// `value` and `tolerance` must be the same texts that were given to AnswerForValue, since the
// fault's offset and length are positions in one of them.
std::string ValueFaultLine(const ValueAnswer& answer, std::string_view value, std::string_view tolerance,
                           Language language)
{
    const Texts& texts = TextsFor(language);
    const BandsForValue& bands = answer.bands;
    const std::string_view typed = answer.faultIn == ValuePart::Tolerance ? tolerance : value;
    // The part at fault where the module names one ("3%" of "4k7 3%"), else
    // the whole text.
    const std::string whole = Quoted(typed);
    // For "4k7 3%" with offset 4 and length 2 the next line quotes '3%'. A length of 0 means no
    // part was named, and the offset is tested because substr throws when it lies past the end.
    const bool partNamed = bands.where.length > 0 && bands.where.offset < typed.size();
    const std::string atFault = partNamed ? Quoted(typed.substr(bands.where.offset, bands.where.length)) : whole;
    std::string reason;
    switch (bands.error) {
    case ValueError::Empty: reason = texts.emptyValue; break;
    case ValueError::Unreadable: {
        // Works out its own part, for here a length of 0 still shows one byte: offset 3 in "4k7x"
        // gives 'x'. The offset is capped at the text's size, where the part comes out empty
        // instead of substr throwing.
        const std::size_t offset = std::min(bands.where.offset, typed.size());
        const std::string part = Quoted(typed.substr(offset, std::max<std::size_t>(bands.where.length, 1)));
        reason = Fill(texts.unreadable, {part, whole});
        break;
    }
    case ValueError::TooManyDigits:
        reason = Fill(texts.tooManyDigits, {atFault, bands.bandCount == 4 ? texts.fourBands : texts.fiveBands});
        break;
    case ValueError::BelowLowest: reason = Fill(texts.belowLowest, {atFault}); break;
    case ValueError::AboveHighest: reason = Fill(texts.aboveHighest, {atFault}); break;
    case ValueError::NoToleranceColour: reason = Fill(texts.noToleranceColour, {atFault}); break;
    // The phrase takes two parts, and with no part known the whole text fills both.
    default: reason = Fill(texts.unreadable, {whole, whole}); break;
    }
    return Fill(texts.fault, {reason});
}
