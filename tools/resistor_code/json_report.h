#pragma once
// The tool's answers as one JSON object, the same in every language: the
// command line's --json and the page's calls write this. Keys stay in one
// order; resistances and tolerances are JSON numbers written as their exact
// decimals (4700, 0.47, 0.05), never through binary floating point; colours
// are their English names. The manual page lists the keys.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "resistor_code/report.h"

std::string CodeJson(const CodeAnswer& answer);
std::string ValueJson(const ValueAnswer& answer);

// Straight from the input: four or five colour numbers 1-12; a value as
// typed with the bands asked for (0: whichever it needs) and a tolerance
// as typed (empty: the value's own or the default).
std::string DescribeCodeJson(std::span<const std::uint8_t> colours);
std::string ValueToBandsJson(std::string_view value, std::uint8_t bandCount, std::string_view tolerance);
