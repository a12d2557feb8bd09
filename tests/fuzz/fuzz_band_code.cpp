// Arbitrary text through the band code's value reader, as the command line
// and the page hand it what people type. The first byte picks the bands
// asked for (none, four, five). Whatever the text, the fault's place lies
// inside it; what it accepts decodes to the value and tolerance it read,
// and the code's own spellings of that value read back to the same colours.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "decoder/band_code.h"
#include "decoder/letter_code.h"
#include "decoder/value_to_bands.h"

namespace {

std::uint64_t accepted = 0;

// libFuzzer ends the process with exit(): the count goes out then.
const int kReportAtExit = std::atexit([] { std::fprintf(stderr, "values accepted and checked: %llu\n", static_cast<unsigned long long>(accepted)); });

void Check(bool holds, const char* what, std::string_view text)
{
    if (holds) return;
    std::fprintf(stderr, "invariant broken for \"%.*s\": %s\n", static_cast<int>(text.size()), text.data(), what);
    std::abort();
}

bool InsideText(TextSpan where, std::string_view text) { return where.offset + where.length <= text.size(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    constexpr std::uint8_t kAsked[] = {0, 4, 5};
    const std::uint8_t bandsAsked = kAsked[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const ParsedTolerance tolerance = ParseTolerance(text);
    Check(InsideText(tolerance.where, text), "the tolerance's place lies outside the text", text);
    const ParsedValue parsed = ParseValue(text);
    Check(InsideText(parsed.where, text) && InsideText(parsed.valuePart, text) && InsideText(parsed.tolerancePart, text),
          "a place lies outside the text", text);
    const BandsForValue bands = ColoursForText(text, bandsAsked);
    Check(InsideText(bands.where, text), "the fault's place lies outside the text", text);
    if (bands.error != ValueError::None) return 0;

    ++accepted;
    Check(parsed.error == ValueError::None, "colours for a value the reader refused", text);
    Check(bandsAsked == 0 || bands.bandCount == bandsAsked, "not the bands asked for", text);
    const std::span<const std::uint8_t> colours(bands.colours.data(), bands.bandCount);
    const DecodedCode code = DecodeBandCode(colours);
    Check(code.Valid(), "the colours are no valid code", text);
    Check(code.ohms == parsed.ohms && code.ohms == bands.ohms, "the colours mean another value", text);
    Check(code.tolerancePercent == bands.tolerancePercent, "the colours mean another tolerance", text);
    Check(!parsed.tolerancePercent || *parsed.tolerancePercent == code.tolerancePercent,
          "the colours mean another tolerance than the text's", text);
    for (const LetterScript script : {LetterScript::Latin, LetterScript::Cyrillic}) {
        std::string spelling = LetterCode(code.ohms, code.tolerancePercent, script);
        if (ToleranceLetter(code.tolerancePercent, script).empty()) {
            spelling.append(" ").append(FormatDecimal(code.tolerancePercent)).append("%");
        }
        const BandsForValue again = ColoursForText(spelling, bands.bandCount);
        Check(again.error == ValueError::None && again.colours == bands.colours, "the letter code reads back otherwise",
              text);
    }
    return 0;
}
