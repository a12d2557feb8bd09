/*
 * Builds the answers both report writers use, adding to the module's result what a writer also
 * needs: the colours that were read, or which typed text a fault lies in.
 */
#include "resistor_code/report.h"

#include <optional>

std::string_view SeriesName(ESeries series)
{
    // Listed in the order of ESeries, whose values index it.
    constexpr std::string_view kNames[kESeriesCount] = {"E6", "E12", "E24", "E48", "E96", "E192"};
    return kNames[static_cast<int>(series)];
}

CodeAnswer AnswerForCode(std::vector<std::uint8_t> colours)
{
    CodeAnswer answer;
    // Must precede the move, which takes the contents of `colours` away.
    answer.report = ReportOnCode(colours);
    answer.colours = std::move(colours);
    return answer;
}

ValueAnswer AnswerForValue(std::string_view value, std::uint8_t bandCount, std::string_view tolerance)
{
    ValueAnswer answer;
    std::optional<Decimal> tolerancePercent;
    if (!tolerance.empty()) {
        // The tolerance is parsed before the value, so when both are bad it is the tolerance that
        // is reported.
        const ParsedTolerance parsed = ParseTolerance(tolerance);
        if (parsed.error != ValueError::None) {
            answer.bands.error = parsed.error;
            answer.bands.where = parsed.where;
            answer.faultIn = ValuePart::Tolerance;
            return answer;
        }
        tolerancePercent = parsed.percent;
    }
    answer.bands = ColoursForText(value, bandCount, tolerancePercent);
    // A tolerance given apart that no colour has is that text's fault.
    if (tolerancePercent && answer.bands.error == ValueError::NoToleranceColour) {
        answer.faultIn = ValuePart::Tolerance;
        // The whole text is at fault: "3%" gives offset 0, length 2.
        answer.bands.where = {0, tolerance.size()};
    }
    return answer;
}
