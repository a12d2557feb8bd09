#include "scene/bands_cursor.h"

#include <array>

#include "pc/graphics.h"
#include "scene/colour_table.h"
#include "scene/layout.h"

std::int16_t paintColour = 0;
std::int16_t paintStyle = 0;
std::int16_t cursorLeftX = 0, cursorX = 0, cursorTopY = 0, cursorY = 0;

BandRect BandRectangle(std::uint8_t band)
{
    const std::int16_t left = layout.bandX[band];
    const auto right = static_cast<std::int16_t>(left + layout.bandWidth);
    // Band 1 lies on the left cap and is as tall as it; the others lie on the
    // middle section.
    if (band == 1) return {left, layout.capTop, right, layout.capBottom};
    return {left, layout.midTop, right, layout.midBottom};
}

void DrawBand(std::uint8_t band)
{
    if (band < 1 || band > kBandCount) return;
    SetColor(15);
    // Thickness 0 draws one pixel wide, whatever line style was in force.
    SetLineStyle(SolidLn, 0, 0);
    SetFillStyle(paintStyle, paintColour);
    const BandRect r = BandRectangle(band);
    Bar3D(r.left, r.top, r.right, r.bottom, 0, false);
}

void DrawEmptyBands()
{
    paintStyle = kEmptyLookPattern;
    paintColour = kEmptyLookColour;
    for (std::uint8_t band = 1; band <= kBandCount; ++band) DrawBand(band);
}

void DrawCursor()
{
    SetLineStyle(SolidLn, 0, NormWidth);
    Line(cursorLeftX, cursorY, cursorX, cursorY);
    Line(cursorX, cursorY, cursorX, cursorTopY);
}

std::int16_t CursorXOfBand(std::uint8_t band)
{
    // Measured from band 1 in half band widths; on 640-pixel screens each
    // falls on the middle of its band.
    static constexpr std::array<std::int16_t, kBandCount + 1> kHalfBandsFromBand1 = {0, 1, 5, 8, 11, 14};
    return static_cast<std::int16_t>(layout.bandX[1] + kHalfBandsFromBand1[band] * layout.halfBand);
}

std::int16_t CursorYOfColour(std::uint8_t colour)
{
    return static_cast<std::int16_t>(colourTable[colour].legendRow * layout.unitY + layout.marginY);
}

void PlaceCursorAtStart()
{
    cursorX = CursorXOfBand(1);
    cursorY = CursorYOfColour(1);
    cursorLeftX = static_cast<std::int16_t>(layout.bandX[1] + layout.halfBand - 10);  // 10 px, not scaled
    cursorTopY = static_cast<std::int16_t>(layout.capBottom + layout.marginY);
}

void ResetBandsAndCursor()
{
    paintColour = paintStyle = 0;
    cursorLeftX = cursorX = cursorTopY = cursorY = 0;
}
