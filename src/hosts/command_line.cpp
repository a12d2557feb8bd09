/*
 * Turns the arguments into a CommandLine in one pass from left to right, and supplies the texts
 * for help, version and refusals. Flags and values collect in the options; the first help or
 * version request, or the first argument that cannot be accepted, ends the pass at once. Nothing
 * is printed here and the process is not ended: the outcome goes back as an action, with an error
 * line for a refusal.
 */
#include "hosts/command_line.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "hosts/terminal_text.h"

#ifndef RESISTOR_VERSION
// Must be a quoted string literal when the build defines it, since VersionText joins it to the
// literals beside it.
#define RESISTOR_VERSION "unknown"
#endif

namespace {

constexpr std::string_view kProgramName = "resistor-decoder";

std::string Refusal(std::string_view what)
{
    return std::string(kProgramName) + ": " + std::string(what) + " (see --help)";
}

// An argument as its refusal shows it, in quotes.
std::string Quoted(std::string_view argument)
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
    // from_chars takes no leading blank or plus sign and stops at the first character that is not
    // a digit, so the end check refuses "3x"; a minus sign parses but fails the range. The
    // caller's scale is written only on success.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestScale) return false;
    scale = value;
    return true;
}

// The value of an option that takes one, as "--name value" or
// "--name=value"; none when the argument at `i` is another option. The
// separate form moves `i` on to the value.
struct Value {
    bool given = false;
    std::string_view text;
};

std::optional<Value> OptionValue(std::string_view name, std::string_view argument, std::span<const char* const> arguments,
                                 std::size_t& i)
{
    if (argument == name) {
        // A missing value is reported as not given, unlike "--scale=", which is given but empty.
        // The following argument is taken as the value even when it starts with a dash: "--scale
        // --help" is refused for its value and shows no help.
        if (i + 1 == arguments.size() || arguments[i + 1] == nullptr) return Value{};
        return Value{true, arguments[++i]};
    }
    // The equals sign must follow the name directly: "--scale=3" has it at index 7 and yields "3",
    // while "--scaled=3" matches nothing and ends as an unknown option.
    if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
        return Value{true, argument.substr(name.size() + 1)};
    }
    return std::nullopt;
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
            // Arguments after this one are not looked at, but a wrong one before it has already
            // been refused.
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
        } else if (const auto scale = OptionValue("--scale", argument, arguments, i)) {
            // OptionValue moves i only when the name matches, so trying --scale first leaves the
            // index alone for --scaling.
            const std::string needs = "option '--scale' needs a whole number from 1 to " + std::to_string(kLargestScale);
            if (!scale->given) return refuse(needs);
            if (!ParseScale(scale->text, result.options.scale)) return refuse(needs + ", not " + Quoted(scale->text));
        } else if (const auto scaling = OptionValue("--scaling", argument, arguments, i)) {
            const std::string needs = "option '--scaling' needs 'whole' or 'sharp'";
            if (!scaling->given) return refuse(needs);
            if (scaling->text == "whole") {
                result.options.scaling = Scaling::Whole;
            } else if (scaling->text == "sharp") {
                result.options.scaling = Scaling::Sharp;
            } else {
                return refuse(needs + ", not " + Quoted(scaling->text));
            }
        } else if (argument.starts_with("-")) {
            // Reached also by a flag written with a value, such as "--mute=1", because flags are
            // compared whole.
            return refuse("unknown option " + Quoted(argument));
        } else {
            return refuse("unexpected argument " + Quoted(argument));
        }
    }
    return result;
}

std::string UsageText()
{
    // The scale limit comes from the same constant ParseScale checks, but the 85 % is written out
    // and has to follow kWellFilledPercent by hand.
    return std::string("Usage: resistor-decoder [OPTION]...\n"
           "Read the colour code of a resistor: paint four or five bands from the\n"
           "keyboard and press Enter for the nominal value and the tolerance.\n"
           "\n"
           "Options:\n"
           "  --fullscreen  start in full screen (Alt+Enter switches at any time)\n"
           "  --scale N     open the window at N times 640x480 (1 to ") +
           std::to_string(kLargestScale) +
           "); without it,\n"
           "                the largest whole multiple that fits the screen\n"
           "  --scaling sharp|whole\n"
           "                sharp (the default): where no whole multiple of 640x480\n"
           "                fills 85 % of the space, fill it at 4:3, each pixel solid\n"
           "                with its edges smoothed over one screen pixel at most;\n"
           "                whole: whole multiples always, on black\n"
           "  --stretch     in full screen, fill the screen at 4:3 even where a whole\n"
           "                multiple fills it well\n"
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
