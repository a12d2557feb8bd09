#pragma once
// A line on the text console of a windowed program: to its standard output
// when it has one (a pipe or a file gets UTF-8), else to the console of the
// process that started it, if any (a console gets UTF-16). Without either
// the line goes nowhere.
#include <string_view>

void WriteLineToConsole(std::string_view utf8);
