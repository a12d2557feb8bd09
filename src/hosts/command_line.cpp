#include "hosts/command_line.h"

#include <charconv>
#include <string_view>

#include "hosts/terminal_text.h"

#ifndef RESISTOR_VERSION
#define RESISTOR_VERSION "unknown"
#endif

namespace {

constexpr std::string_view kProgramName = "resistor-decoder";

std::string Refusal(std::string_view what)
{
    return std::string(kProgramName) + ": " + std::string(what) + " (see --help)";
}

// An argument as its refusal shows it, in quotes.
std::string Shown(std::string_view argument)
{
    std::string shown = "'";
    shown += TerminalSafe(argument);
    shown += '\'';
    return shown;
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
