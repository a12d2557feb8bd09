#pragma once
#include <cstdint>

// Sets a clipping viewport on the rectangle (both corners included), the
// drawing and background colours, and clears it. The viewport stays set.
void ClearArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour,
               std::int16_t background);
