#pragma once
#include <cstdint>

// Registers the display driver and enters the best graphics mode. A refused
// driver is reported on the console and the start-up goes on.
void OpenGraphics();

// Sets a clipping viewport on the rectangle (both corners included), the
// drawing and background colours, and clears it. The viewport stays set.
void ClearArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour,
               std::int16_t background);
