#pragma once
// The five bands of the resistor and the L-shaped selection cursor that joins
// the colour chosen in the legend to the band chosen on the resistor.
#include <cstdint>

// The look in which DrawBand paints.
extern std::int16_t paintColour;
extern std::int16_t paintStyle;

// cursorLeftX: left end of the horizontal stroke; cursorX: x of the vertical
// stroke; cursorTopY: upper end of the vertical stroke; cursorY: y of the
// horizontal stroke.
extern std::int16_t cursorLeftX, cursorX, cursorTopY, cursorY;

struct BandRect {
    std::int16_t left, top, right, bottom;
};
BandRect BandRectangle(std::uint8_t band);

// Band 1-5 in the paint state; any other number draws nothing at all.
void DrawBand(std::uint8_t band);
void DrawEmptyBands();
// The cursor's two strokes in the current drawing colour: 15 shows it,
// 0 erases it.
void DrawCursor();

void PlaceCursorAtStart();
std::int16_t CursorXOfBand(std::uint8_t band);
std::int16_t CursorYOfColour(std::uint8_t colour);

void ResetBandsAndCursor();
