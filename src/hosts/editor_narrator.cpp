#include "hosts/editor_narrator.h"

#include "pc/code_page.h"
#include "shell/program_view.h"

namespace {

// Bands are 1-5: one digit.
std::string BandNumber(int band) { return std::string(1, static_cast<char>('0' + band)); }

// "Метка 2: Красный" or "Метка 2: пусто": the band chosen and what it shows.
std::string BandSentence()
{
    const int colour = program::BandColour(program::CursorBand());
    return "Метка " + BandNumber(program::CursorBand()) + ": " +
           (colour == 0 ? std::string("пусто") : ColourName(static_cast<std::uint8_t>(colour)));
}

// "Цвет: Красный": the colour chosen in the legend.
std::string ColourSentence() { return "Цвет: " + ColourName(static_cast<std::uint8_t>(program::CursorColour())); }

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
    boxClosed_ = boxStanding_;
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

void EditorNarrator::BoxShown()
{
    // The box's text is what is read out now: sentences still gathered from
    // the keys before it (keys typed ahead of the program) would replace it.
    boxStanding_ = true;
    gathered_.clear();
    lastMove_.clear();
}

std::string EditorNarrator::AtKeyWait() { return Next().text; }

EditorNarrator::Sentence EditorNarrator::Next()
{
    if (boxStanding_) return {};
    if (boxClosed_) {
        // The key went to the box; the editor waits again behind it.
        boxClosed_ = false;
        return {"Сообщение закрыто"};
    }
    if (!keyForEditor_) return {};
    keyForEditor_ = false;
    switch (key_) {
    case kKeyRight:
    case kKeyLeft: return {BandSentence(), true};
    case kKeyDown:
    case kKeyUp: return {ColourSentence(), true};
    case kKeySpace:
        if (toneHz_ == kPaintedHz) {
            return {"Метка " + BandNumber(program::CursorBand()) + " закрашена: " + ColourName(program::CursorColour())};
        }
        return {"Метку " + BandNumber(program::CursorBand()) + " пока нельзя закрасить: сначала метка " +
                BandNumber(program::NextAllowedBand())};
    case kKeyDel:
        if (toneHz_ == kClearedHz) return {"Метка 5 очищена. " + BandSentence()};
        return {"Очистить можно только закрашенную метку 5"};
    default: return {};
    }
}

std::string EditorNarrator::Settled(bool keysWaiting)
{
    Sentence said = Next();
    if (!said.text.empty()) {
        // A move is worth saying only as where the cursor ended up.
        if (said.move) {
            lastMove_ = said.text;
        } else {
            lastMove_.clear();
            gathered_.push_back(said.text);
        }
    }
    if (keysWaiting) return "";
    std::string sentence;
    for (const std::string& each : gathered_) sentence += (sentence.empty() ? "" : ". ") + each;
    if (!lastMove_.empty()) sentence += (sentence.empty() ? "" : ". ") + lastMove_;
    gathered_.clear();
    lastMove_.clear();
    return sentence;
}
