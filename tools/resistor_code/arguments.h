#pragma once
// The tool's command line: colours to decode, or a value to encode, and the
// options. Words that name colours make a code; anything else is a value,
// its words joined by spaces (so `4,7 кОм` needs no quotes).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class ToolAction { Decode, Encode, ShowHelp, ShowVersion, Refuse };

// Why a command line is refused: the texts name it in either language.
enum class UsageError {
    None,
    UnknownOption,      // `detail`: the option
    MissingOptionValue, // `detail`: the option
    BadBandCount,       // --bands is not 4 or 5; `detail`: what was given
    NothingToRead,      // no colours and no value
    WrongColourCount,   // `detail`: how many colours
    NotAColour,         // a word among colours that names none; `detail`: the word
    OptionWithColours,  // --bands or --tolerance with colours; `detail`: the option
};

struct ToolRequest {
    ToolAction action = ToolAction::Refuse;
    std::vector<std::uint8_t> colours;  // Decode: 4 or 5 colour numbers
    std::string value;                  // Encode: the value as typed
    int bands = 0;                      // Encode: 4 or 5; 0 for whichever the value needs
    std::string tolerance;              // Encode: as typed after --tolerance; empty for the default
    bool json = false;
    UsageError error = UsageError::None;
    std::string detail;  // the refused word or count, raw: shown only through the escaping
};

// The arguments after the program's name, as UTF-8.
ToolRequest ParseToolArguments(std::span<const std::string> arguments);
