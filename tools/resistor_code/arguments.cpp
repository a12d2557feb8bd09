/*
 * Sorts the arguments into options and words in one pass, then lets the words decide between
 * decoding and encoding. The first fault met ends the parse, so an earlier bad option wins over a
 * later --help, and the other way round. Options may stand before, between or after the words, and
 * a repeated one keeps its last value. Checks that need the whole line, such as options given with
 * colours, wait until the pass is over.
 */
#include "resistor_code/arguments.h"

#include <optional>
#include <string_view>

#include "resistor_code/colour_names.h"

namespace {

ToolRequest Refused(UsageError error, std::string detail)
{
    // Starts from a fresh request, so options read before the fault, --json among them, are not
    // carried into a refusal.
    ToolRequest request;
    request.action = ToolAction::Refuse;
    request.error = error;
    request.detail = std::move(detail);
    return request;
}

// `--name value` or `--name=value`: the value, advancing `i` past a value
// given apart; none when `argument` is not this option.
std::optional<std::string> OptionValue(std::span<const std::string> arguments, std::size_t& i, std::string_view name,
                                       bool& missing)
{
    const std::string_view argument = arguments[i];
    if (argument == name) {
        if (i + 1 == arguments.size()) {
            missing = true;
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like: `--bands --json` gives "--json" as
        // the value, which is then refused as a band count.
        return arguments[++i];
    }
    // The '=' must follow the name at once, so `--bandsx` is not this option; `--bands=` gives an
    // empty value, not a missing one.
    if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=') {
        return std::string(argument.substr(name.size() + 1));
    }
    return std::nullopt;
}

}  // namespace

ToolRequest ParseToolArguments(std::span<const std::string> arguments)
{
    ToolRequest request;
    std::vector<std::string> words;
    std::string bandsOption, toleranceOption;  // the options as given, for a refusal
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and an empty argument count as words; after "--" so does everything, dashes
        // included.
        if (optionsEnd || argument.empty() || argument[0] != '-' || argument == "-") {
            words.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        if (argument == "--help" || argument == "--version") {
            request.action = argument == "--help" ? ToolAction::ShowHelp : ToolAction::ShowVersion;
            return request;
        }
        if (argument == "--json") {
            request.json = true;
            continue;
        }
        bool missing = false;
        if (auto bands = OptionValue(arguments, i, "--bands", missing)) {
            if (*bands != "4" && *bands != "5") return Refused(UsageError::BadBandCount, *bands);
            request.bands = *bands == "4" ? 4 : 5;
            bandsOption = "--bands";
            continue;
        }
        // No value means either another option or a missing value; asking here, before --tolerance
        // is tried, keeps the blame on --bands.
        if (missing) return Refused(UsageError::MissingOptionValue, "--bands");
        if (auto tolerance = OptionValue(arguments, i, "--tolerance", missing)) {
            // An empty one would silently mean the default.
            if (tolerance->empty()) return Refused(UsageError::MissingOptionValue, "--tolerance");
            request.tolerance = *tolerance;
            toleranceOption = "--tolerance";
            continue;
        }
        if (missing) return Refused(UsageError::MissingOptionValue, "--tolerance");
        // A negative number is no value a resistor has; a dash word is an option.
        return Refused(UsageError::UnknownOption, argument);
    }
    if (words.empty()) return Refused(UsageError::NothingToRead, "");

    // Colours when any word names one: a typo among them is then a wrong
    // colour, not a value.
    bool anyColour = false;
    for (const std::string& word : words) anyColour = anyColour || ColourNamed(word).has_value();
    if (anyColour) {
        for (const std::string& word : words) {
            const auto colour = ColourNamed(word);
            // `red 4k7` is refused for "4k7" before the words are counted.
            if (!colour) return Refused(UsageError::NotAColour, word);
            request.colours.push_back(*colour);
        }
        if (words.size() != 4 && words.size() != 5) {
            return Refused(UsageError::WrongColourCount, std::to_string(words.size()));
        }
        if (!bandsOption.empty() || !toleranceOption.empty()) {
            return Refused(UsageError::OptionWithColours, bandsOption.empty() ? toleranceOption : bandsOption);
        }
        request.action = ToolAction::Decode;
        return request;
    }
    request.action = ToolAction::Encode;
    // The space goes in just once something is there, so an empty first word adds no leading
    // blank.
    for (const std::string& word : words) request.value += (request.value.empty() ? "" : " ") + word;
    return request;
}
