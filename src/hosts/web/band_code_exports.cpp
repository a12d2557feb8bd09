// What the page asks of the band code, outside the program: a code's
// decode with every check after it, and a value's colours, each answered
// as the JSON object resistor-code --json writes, from the same writer.
//
// Strings cross in the page's memory: the page writes UTF-8 texts, each
// ended by a zero byte, into WebBandCodeText's buffer and passes their
// addresses; an answer stays readable at the address returned until the
// next call.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>

#include "resistor_code/json_report.h"

namespace {

std::array<char, 512> text{};
std::string answer;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* WebBandCodeText() { return text.data(); }
EMSCRIPTEN_KEEPALIVE int WebBandCodeTextSize() { return static_cast<int>(text.size()); }

// Colours as the legend numbers them, 1 silver to 12 white, band 1 first;
// a fifth of 0 makes a four-band code.
EMSCRIPTEN_KEEPALIVE const char* WebDescribeCode(int band1, int band2, int band3, int band4, int band5)
{
    std::array<std::uint8_t, 5> colours{};
    std::size_t count = 0;
    for (const int colour : {band1, band2, band3, band4, band5}) {
        if (count == 4 && colour == 0) break;
        // Anything but 1-12 reaches the module as no colour, which it names.
        colours[count++] = colour >= 0 && colour <= 255 ? static_cast<std::uint8_t>(colour) : 0;
    }
    answer = DescribeCodeJson(std::span<const std::uint8_t>(colours.data(), count));
    return answer.c_str();
}

// A value as typed, the bands asked for (4, 5, or 0 for whichever it
// needs), and a tolerance as typed (empty for the value's own or the default).
EMSCRIPTEN_KEEPALIVE const char* WebValueToBands(const char* value, int bands, const char* tolerance)
{
    text.back() = '\0';
    const auto bandCount = static_cast<std::uint8_t>(bands >= 0 && bands <= 255 ? bands : 255);
    answer = ValueToBandsJson(value != nullptr ? value : "", bandCount, tolerance != nullptr ? tolerance : "");
    return answer.c_str();
}

}  // extern "C"
