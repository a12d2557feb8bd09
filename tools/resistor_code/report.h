#pragma once
// What the tool answers, worked out once from the band code module and
// then written as text or as JSON: for colours, the module's report on the
// code with the colours it read; for a value, its colours or why it has none.
#include <cstdint>
#include <string_view>
#include <vector>

#include "decoder/band_code.h"
#include "decoder/e_series.h"
#include "decoder/value_to_bands.h"

// "E6" to "E192".
std::string_view SeriesName(ESeries series);

struct CodeAnswer {
    std::vector<std::uint8_t> colours;  // band 1 first
    CodeReport report;
};
CodeAnswer AnswerForCode(std::vector<std::uint8_t> colours);

// Which text a value's fault lies in.
enum class ValuePart : std::uint8_t { Value, Tolerance };

struct ValueAnswer {
    BandsForValue bands;  // error None: the colours, value and tolerance
    ValuePart faultIn = ValuePart::Value;
};
// The value as typed; bandCount 0 for whichever it needs; the tolerance as
// typed after --tolerance, empty for the text's own or the default.
ValueAnswer AnswerForValue(std::string_view value, std::uint8_t bandCount, std::string_view tolerance);
