#pragma once
// The band colours by name, as users type them and as the tool writes them:
// English names, Russian names (with or without ё), the legend's adjective
// forms, common alternatives, and the IEC 60757 two-letter codes; any case.
// A colour is the program's colour number, 1 (silver) to 12 (white), the
// legend's order from the top.
#include <cstdint>
#include <optional>
#include <string_view>

#include "resistor_code/language.h"

// The colour a typed word names, or none.
std::optional<std::uint8_t> ColourNamed(std::string_view utf8Word);

// How the tool writes colour 1-12: lowercase, Russian with ё.
std::string_view ColourName(std::uint8_t colour, Language language);
