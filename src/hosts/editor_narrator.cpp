#include "hosts/editor_narrator.h"

#include "pc/code_page.h"
#include "shell/program_view.h"

namespace {

// Bands are 1-5: one digit.
std::string BandNumber(int band) { return std::string(1, static_cast<char>('0' + band)); }

// "Метка 2: Красный": the band and the colour under the cursor.
std::string CursorSentence()
{
    return "Метка " + BandNumber(program::CursorBand()) + ": " + ColourName(program::CursorColour());
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string ColourName(std::uint8_t colour)
{
    // The legend line right-aligns the name behind blanks and filler dots.
    const std::string line = DisplayCodesToUtf8(program::LegendText(colour));
    return line.substr(line.find_last_of(' ') + 1);
}

std::vector<std::string> HelpPanelText()
{
    std::vector<std::string> lines;
    for (const std::string_view codes : program::HelpPanelLines()) lines.push_back(Trimmed(DisplayCodesToUtf8(codes)));
    return lines;
}

void EditorNarrator::KeyTaken(std::uint8_t byte)
{
    // A standing box takes the byte and closes; the editor never sees it.
    keyForEditor_ = !boxStanding_;
    boxStanding_ = false;
    key_ = byte;
    toneHz_ = 0;
    toneMs_ = 0;
}

void EditorNarrator::ToneOn(std::uint16_t frequencyHz)
{
    toneHz_ = frequencyHz;
    toneMs_ = 0;
}

void EditorNarrator::ToneLength(std::uint32_t lengthMs) { toneMs_ = lengthMs; }

void EditorNarrator::BoxShown() { boxStanding_ = true; }

std::string EditorNarrator::AtKeyWait()
{
    if (!keyForEditor_ || boxStanding_) return "";
    keyForEditor_ = false;
    switch (key_) {
    case kKeyRight:
    case kKeyLeft:
    case kKeyDown:
    case kKeyUp: return CursorSentence();
    case kKeySpace:
        if (toneHz_ == kPaintedHz) {
            return "Метка " + BandNumber(program::CursorBand()) + " закрашена: " + ColourName(program::CursorColour());
        }
        return "Метку " + BandNumber(program::CursorBand()) + " пока нельзя закрасить: сначала метка " +
               BandNumber(program::NextAllowedBand());
    case kKeyDel:
        if (toneHz_ == kClearedHz) return "Метка 5 очищена. " + CursorSentence();
        return "Очистить можно только закрашенную метку 5";
    default: return "";
    }
}
