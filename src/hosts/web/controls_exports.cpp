// What the page's colour buttons show of each colour, read from the program:
// its legend name, and what it stands for on a band (the colour table's
// digit, multiplier and tolerance), so the page writes none of them again.
#include <emscripten.h>

#include <string>

#include "hosts/editor_narrator.h"
#include "shell/program_view.h"

namespace {

std::string answer;

bool KnownColour(int colour) { return colour >= 1 && colour <= program::ColourCount(); }

// Hundredths of a percent as the shortest decimal: 500 "5", 5 "0.05".
std::string Percent(int hundredths)
{
    std::string text = std::to_string(hundredths / 100);
    if (const int rest = hundredths % 100; rest != 0) {
        text += '.' + std::string(1, static_cast<char>('0' + rest / 10));
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

}  // namespace

extern "C" {

// The legend's name of colour 1-12, UTF-8 ("Жёлтый"); "" for any other.
EMSCRIPTEN_KEEPALIVE const char* WebColourName(int colour)
{
    answer = KnownColour(colour) ? ColourName(static_cast<std::uint8_t>(colour)) : "";
    return answer.c_str();
}

// "digit|exponent|tolerance" for colour 1-12: the digit or nothing, the
// multiplier's power of ten, the tolerance in percent or nothing
// ("4|4|", "|-1|5", "6|6|0.2"); "" for any other.
EMSCRIPTEN_KEEPALIVE const char* WebColourMeaning(int colour)
{
    answer.clear();
    if (!KnownColour(colour)) return answer.c_str();
    const program::ColourValues values = program::ColourMeaning(colour);
    answer = (values.hasDigit ? std::to_string(values.digit) : "") + "|" + std::to_string(values.multiplierExponent) + "|" +
             (values.hasTolerance ? Percent(values.toleranceHundredths) : "");
    return answer.c_str();
}

}  // extern "C"
