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

}  // namespace

extern "C" {

// The legend's name of colour 1-12, UTF-8 ("Жёлтый"); "" for any other.
EMSCRIPTEN_KEEPALIVE const char* WebColourName(int colour)
{
    answer = KnownColour(colour) ? ColourName(static_cast<std::uint8_t>(colour)) : "";
    return answer.c_str();
}

// What colour 1-12 stands for, as plain numbers: its digit, the power of ten
// it multiplies by, its tolerance in hundredths of a percent (500 for 5 %);
// -1 where it has no digit or tolerance, and for any other colour. (Numbers,
// not text: formatting them here would cost the page 2 KB of WebAssembly.)
EMSCRIPTEN_KEEPALIVE int WebColourDigit(int colour)
{
    if (!KnownColour(colour)) return -1;
    const program::ColourValues values = program::ColourMeaning(colour);
    return values.hasDigit ? values.digit : -1;
}
EMSCRIPTEN_KEEPALIVE int WebColourExponent(int colour)
{
    return KnownColour(colour) ? program::ColourMeaning(colour).multiplierExponent : -1;
}
EMSCRIPTEN_KEEPALIVE int WebColourToleranceHundredths(int colour)
{
    if (!KnownColour(colour)) return -1;
    const program::ColourValues values = program::ColourMeaning(colour);
    return values.hasTolerance ? values.toleranceHundredths : -1;
}

}  // extern "C"
