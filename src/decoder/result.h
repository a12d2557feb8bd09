#pragma once
// The nominal value, scaled to Ом, кОм, МОм or ГОм, and the tolerance, shown
// in the result box.
#include <cstdint>
#include <string_view>

#include "font/display_text.h"

extern double resistance;      // ohms before ScaleToUnit, the chosen unit after
extern double toleranceValue;  // per cent
extern DisplayText unitText;   // at most 4 codes
extern DisplayText padText;    // at most 4 codes
extern DisplayText valueText;
extern DisplayText toleranceText;

void ScaleToUnit();
void ResetResult();
void ShowResult();

// Fixed point with two decimals, a half rounded away from zero, right-aligned
// with spaces to minWidth.
DisplayText FormatFixed2(double value, std::size_t minWidth);
