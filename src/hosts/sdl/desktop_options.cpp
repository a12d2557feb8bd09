#include "hosts/sdl/desktop_options.h"

#include <charconv>
#include <string_view>

#ifndef RESISTOR_VERSION
#define RESISTOR_VERSION "unknown"
#endif

namespace {

constexpr std::string_view kProgramName = "resistor-decoder";

std::string Refusal(std::string_view what)
{
    return std::string(kProgramName) + ": " + std::string(what) + " (see --help)";
}

// How many columns of a refused argument its line shows; the rest is cut.
constexpr std::size_t kShownWidth = 80;

// The length of the well-formed UTF-8 sequence at the start of `text`, and
// its code point; 0 when the first byte begins none (a stray continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t Utf8SequenceAt(std::string_view text, char32_t& codePoint)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t value = 0, smallest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

// Characters a terminal acts on rather than shows: the C0 and C1 controls
// and DEL, and the Unicode marks that reorder or break the line around them.
bool ActsOnTheTerminal(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x200E && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string Hex(char32_t value, int digits)
{
    std::string text;
    for (int digit = digits - 1; digit >= 0; --digit) text += "0123456789ABCDEF"[(value >> (4 * digit)) & 15];
    return text;
}

std::string Escaped(char32_t c)
{
    switch (c) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    case 0x1B: return "\\e";
    default: break;
    }
    return c < 0x80 ? "\\x" + Hex(c, 2) : "\\u" + Hex(c, 4);
}

// An argument as its refusal shows it, in quotes: as typed where that is
// plain text; controls as C escapes (\e, \n), bytes that are not UTF-8 as
// \xHH, so that the line can neither drive the terminal nor break in two;
// a backslash doubled, so an escape is never ambiguous; cut after
// kShownWidth columns, with "..." saying so.
std::string Shown(std::string_view argument)
{
    std::string shown = "'";
    std::size_t width = 0;
    while (!argument.empty()) {
        char32_t c = 0;
        const std::size_t length = Utf8SequenceAt(argument, c);
        std::string piece;
        bool plain = false;  // one column however many bytes
        if (length == 0) {
            piece = "\\x" + Hex(static_cast<unsigned char>(argument[0]), 2);
        } else if (c == '\\') {
            piece = "\\\\";
        } else if (ActsOnTheTerminal(c)) {
            piece = Escaped(c);
        } else {
            piece = argument.substr(0, length);
            plain = true;
        }
        const std::size_t pieceWidth = plain ? 1 : piece.size();
        if (width + pieceWidth > kShownWidth) {
            shown += "...";
            break;
        }
        shown += piece;
        width += pieceWidth;
        argument.remove_prefix(length == 0 ? 1 : length);
    }
    return shown + "'";
}

// "1" to "16", digits only.
bool ParseScale(std::string_view text, int& scale)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestScale) return false;
    scale = value;
    return true;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments)
{
    CommandLine result;
    auto refuse = [&result](std::string_view what) {
        result.action = CommandLineAction::Refuse;
        result.error = Refusal(what);
        return result;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
        if (argument == "--help") {
            result.action = CommandLineAction::ShowHelp;
            return result;
        }
        if (argument == "--version") {
            result.action = CommandLineAction::ShowVersion;
            return result;
        }
        if (argument == "--fullscreen") {
            result.options.fullscreen = true;
        } else if (argument == "--mute") {
            result.options.mute = true;
        } else if (argument == "--ega") {
            result.options.ega = true;
        } else if (argument == "--stretch") {
            result.options.stretch = true;
        } else if (argument == "--scale" || argument.starts_with("--scale=")) {
            std::string_view value;
            if (argument == "--scale") {
                if (i + 1 == arguments.size() || arguments[i + 1] == nullptr) {
                    return refuse("option '--scale' needs a whole number from 1 to " + std::to_string(kLargestScale));
                }
                value = arguments[++i];
            } else {
                value = argument.substr(std::string_view("--scale=").size());
            }
            if (!ParseScale(value, result.options.scale)) {
                return refuse("option '--scale' needs a whole number from 1 to " + std::to_string(kLargestScale) +
                              ", not " + Shown(value));
            }
        } else if (argument.starts_with("-")) {
            return refuse("unknown option " + Shown(argument));
        } else {
            return refuse("unexpected argument " + Shown(argument));
        }
    }
    return result;
}

std::string UsageText()
{
    return "Usage: resistor-decoder [OPTION]...\n"
           "Read the colour code of a resistor: paint four or five bands from the\n"
           "keyboard and press Enter for the nominal value and the tolerance.\n"
           "\n"
           "Options:\n"
           "  --fullscreen  start in full screen (Alt+Enter switches at any time)\n"
           "  --scale N     open the window at N times 640x480 (1 to 16); without it,\n"
           "                the largest whole multiple that fits the screen\n"
           "  --stretch     in full screen, fill the screen at 4:3 instead of the largest\n"
           "                whole multiple (larger, but the pixels come out uneven)\n"
           "  --ega         the 640x350 picture of an EGA adapter, shown at 4:3\n"
           "  --mute        no sound\n"
           "  --help        show this help and exit\n"
           "  --version     show the version and exit\n"
           "\n"
           "Keys: arrows choose a band and a colour, Space paints it, Del clears band 5,\n"
           "Enter decodes, any key closes a box, Esc leaves, Alt+Enter full screen.\n"
           "\n"
           "Exit status: 0 after Esc or closing the window; 1 without a display;\n"
           "2 for a wrong option.\n";
}

std::string VersionText()
{
    return std::string(kProgramName) + " " RESISTOR_VERSION "\n";
}
