#pragma once
// A text from outside (a refused argument) as a terminal may safely show it
// in a line: as typed where it is plain text; controls as C escapes (\e,
// \n), bytes that are not UTF-8 as \xHH, so that the line can neither drive
// the terminal nor break in two; a backslash doubled, so an escape is never
// ambiguous; cut after kEchoColumns columns, with "..." saying so.
#include <cstddef>
#include <string>
#include <string_view>

// How many columns of an echoed text a line shows; the rest is cut.
constexpr std::size_t kEchoColumns = 80;

std::string TerminalSafe(std::string_view text);
