#pragma once
// The whole tool but its input and output: the arguments and the language
// in, what goes to stdout and to stderr and the exit status out.
#include <span>
#include <string>

#include "resistor_code/language.h"

struct ToolOutput {
    std::string out;  // for stdout
    std::string err;  // for stderr, one line with its line end
    int status = 0;   // 0 an answer, 1 a code or value with none, 2 a wrong command line
    const char* what = "answer";  // what `out` is, for a line saying it could not be written
};

constexpr int kNoAnswerStatus = 1;
constexpr int kUsageErrorStatus = 2;

// The arguments after the program's name, as UTF-8.
ToolOutput RunTool(std::span<const std::string> arguments, Language language);

// Writes `output` to stdout and stderr; the exit status, which is 1 with a
// line on stderr when stdout could not take it all (a full disk, a closed
// pipe).
int WriteToolOutput(const ToolOutput& output);
