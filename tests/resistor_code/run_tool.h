#pragma once
// The real resistor-code binary run as a user runs it: its arguments, an
// environment of only the variables given (no inherited locale), and what
// it wrote to stdout and stderr with its exit status.
#include <string>
#include <vector>

struct ToolRun {
    int status = -1;  // the exit status; -1 if it did not exit normally
    std::string out;
    std::string err;
};

// `stdoutPath`: where stdout goes instead of being captured (/dev/full).
ToolRun RunResistorCode(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                        const char* stdoutPath = nullptr);
