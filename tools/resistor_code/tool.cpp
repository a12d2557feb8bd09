/*
 * Runs one request from arguments to exit status in two steps. RunTool parses the arguments and
 * gathers the texts for stdout and stderr and the status in a ToolOutput; WriteToolOutput then
 * writes them and returns the final status, which a failed write to stdout can change.
 */
#include "resistor_code/tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "resistor_code/arguments.h"
#include "resistor_code/json_report.h"
#include "resistor_code/text_report.h"
#include "resistor_code/texts.h"

#ifndef RESISTOR_VERSION
// Has to be a string literal, because the version line joins it to its neighbours at compile time.
#define RESISTOR_VERSION "unknown"
#endif

namespace {

// Fills twice: the detail goes into the reason, then the reason into the refusal. A count of 3
// gives "resistor-code: 3 colours: a code has four or five (see --help)".
std::string UsageLine(const ToolRequest& request, Language language)
{
    const Texts& texts = TextsFor(language);
    std::string_view text;
    switch (request.error) {
    case UsageError::UnknownOption: text = texts.unknownOption; break;
    case UsageError::MissingOptionValue: text = texts.missingOptionValue; break;
    case UsageError::BadBandCount: text = texts.badBandCount; break;
    case UsageError::WrongColourCount: text = texts.wrongColourCount; break;
    case UsageError::NotAColour: text = texts.notAColour; break;
    case UsageError::OptionWithColours: text = texts.optionWithColours; break;
    // This text has no {1}, so the detail is dropped.
    default: text = texts.nothingToRead; break;
    }
    // A count is the tool's own digits; everything else was typed.
    const std::string detail = request.error == UsageError::WrongColourCount ? request.detail : Quoted(request.detail);
    return Fill(texts.refusal, {Fill(text, {detail})});
}

}  // namespace

ToolOutput RunTool(std::span<const std::string> arguments, Language language)
{
    const ToolRequest request = ParseToolArguments(arguments);
    ToolOutput output;
    switch (request.action) {
    case ToolAction::ShowHelp:
        output.out = TextsFor(language).help;
        // Completes the line about a failed write; the two answer cases keep the default,
        // "answer".
        output.what = "help";
        break;
    case ToolAction::ShowVersion:
        output.out = "resistor-code " RESISTOR_VERSION "\n";
        output.what = "version";
        break;
    case ToolAction::Refuse:
        output.err = UsageLine(request, language) + "\n";
        output.status = kUsageErrorStatus;
        break;
    case ToolAction::Decode: {
        const CodeAnswer answer = AnswerForCode(request.colours);
        // JSON goes out for an invalid code too, so stdout and stderr can both be filled while the
        // status is 1.
        if (request.json) output.out = CodeJson(answer) + "\n";
        if (answer.report.code.Valid()) {
            if (!request.json) output.out = CodeText(answer, language);
        } else {
            output.err = CodeFaultLine(answer, language) + "\n";
            output.status = kNoAnswerStatus;
        }
        break;
    }
    case ToolAction::Encode: {
        const auto bands = static_cast<std::uint8_t>(request.bands);
        const ValueAnswer answer = AnswerForValue(request.value, bands, request.tolerance);
        // As with a code, the JSON is made whether or not the value has colours.
        if (request.json) output.out = ValueJson(answer) + "\n";
        if (answer.bands.error == ValueError::None) {
            if (!request.json) output.out = ValueText(answer, language);
        } else {
            output.err = ValueFaultLine(answer, request.value, request.tolerance, language) + "\n";
            output.status = kNoAnswerStatus;
        }
        break;
    }
    }
    return output;
}

int WriteToolOutput(const ToolOutput& output)
{
    int status = output.status;
    if (!output.out.empty()) {
        // Cleared so that a value other than zero afterwards comes from this write.
        errno = 0;
        // The flush is part of the test: output may sit in the buffer, and a full disk then shows
        // only here.
        const bool written = std::fwrite(output.out.data(), 1, output.out.size(), stdout) == output.out.size() &&
                             std::fflush(stdout) == 0;
        if (!written) {
            // Saved at once, since building the line could change errno.
            const int error = errno;
            // Plain fputs: printf's formatting would bring its floating point
            // into the Windows .exe.
            std::string line = "resistor-code: cannot write the ";
            line += output.what;
            line += " to stdout: ";
            line += error != 0 ? std::strerror(error) : "write error";
            line += '\n';
            std::fputs(line.c_str(), stderr);
            status = 1;
        }
    }
    // Comes after stdout and runs even if that failed, so the reason for a missing answer is still
    // sent.
    if (!output.err.empty()) {
        std::fwrite(output.err.data(), 1, output.err.size(), stderr);
        std::fflush(stderr);
    }
    return status;
}
