#pragma once
// The tool's answers as lines for a reader, in the tool's language: what a
// decode and its checks give, the colours of a value, and the one-line
// reason when there is no answer.
#include <string>
#include <string_view>

#include "resistor_code/language.h"
#include "resistor_code/report.h"

// A valid code: the value and tolerance, the range, the series, the letter
// code, and the other end's reading where that is valid too. Line ends included.
std::string CodeText(const CodeAnswer& answer, Language language);
// An invalid code: every faulty band, and the other end's reading if that
// is valid. One line, without its line end.
std::string CodeFaultLine(const CodeAnswer& answer, Language language);

// A value's colours, then the value, tolerance and letter code they stand for.
std::string ValueText(const ValueAnswer& answer, Language language);
// Why a value has no colours, naming the part of `value` or `tolerance`
// (as typed) at fault. One line, without its line end.
std::string ValueFaultLine(const ValueAnswer& answer, std::string_view value, std::string_view tolerance,
                           Language language);

// A text from the command line as a line may show it: in quotes, escaped.
std::string Quoted(std::string_view typed);
