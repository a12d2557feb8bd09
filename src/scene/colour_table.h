#pragma once
// The twelve band colours, numbered 1-12 from the top of the legend: how the
// legend draws each one, the look a band painted with it takes, and the value
// it stands for. The scene draws the legend from it, the editor paints with it
// and the decoder reads its values, so it stands with the lowest of them.
#include <array>
#include <cstdint>
#include <string_view>

// Marks a colour that has no digit or no tolerance. Held exactly: the
// decoder compares band values with it for equality.
constexpr double NoValue = 255.0;

struct ColourEntry {
    std::string_view legendText;  // exactly 12 display codes
    std::uint16_t legendRow;      // in multiples of unitY
    std::int16_t fillColour;      // palette index, as remapped at start
    std::int16_t fillPattern;
    double digit;
    double multiplier;
    double tolerance;  // per cent
};

// Indexed by colour number 1-12; entry 0 is unused.
extern const std::array<ColourEntry, 13> colourTable;

constexpr std::uint8_t kColourCount = 12;

// The look of a band that holds no colour.
constexpr std::int16_t kEmptyLookPattern = 10;  // WideDotFill
constexpr std::int16_t kEmptyLookColour = 15;
