/*
 * Turns the state of the scene, editor and decoder modules into plain numbers, text views and
 * small structs, so a caller needs none of their internal types. Geometry comes from the global
 * layout, colour facts from colourTable, and BandColour joins registers and table by searching for
 * a band's multiplier. Band and colour numbers count from 1, and apart from BandColour nothing
 * here checks their range, so callers must stay within BandCount and ColourCount.
 */
#include "shell/program_view.h"

#include <cmath>

#include "decoder/message_box.h"
#include "editor/band_editor.h"
#include "editor/band_registers.h"
#include "pc/graphics.h"
#include "scene/bands_cursor.h"
#include "scene/colour_table.h"
#include "scene/layout.h"
#include "scene/static_scene.h"

namespace program {

int BandCount() { return kBandCount; }
int ColourCount() { return kColourCount; }
int GlyphSize() { return kGlyphSize; }

int PictureMaxX() { return layout.maxX; }
int PictureMaxY() { return layout.maxY; }
int TextRowStep() { return layout.unitY; }

Rect BandRectangle(int band)
{
    // The leading :: is needed: inside this namespace the bare name finds this function, whose
    // Rect is no BandRect.
    const BandRect r = ::BandRectangle(static_cast<std::uint8_t>(band));
    return {r.left, r.top, r.right, r.bottom};
}

int CursorStrokeY(int colour) { return CursorYOfColour(static_cast<std::uint8_t>(colour)); }

int LegendSwatchLeft() { return LegendSwatchSpan(layout.bandWidth).left; }
int LegendSwatchRight() { return LegendSwatchSpan(layout.bandWidth).right; }

int LegendRowTop(int colour) { return colourTable[static_cast<std::size_t>(colour)].legendRow * layout.unitY; }
ColourValues ColourMeaning(int colour)
{
    const ColourEntry& entry = colourTable[static_cast<std::size_t>(colour)];
    ColourValues values;
    values.hasDigit = entry.digit != NoValue;
    values.digit = values.hasDigit ? static_cast<int>(entry.digit) : 0;
    // Rounded, not truncated: a logarithm a hair above -2 for 0.01 would otherwise become -1.
    values.multiplierExponent = static_cast<int>(std::lround(std::log10(entry.multiplier)));
    values.hasTolerance = entry.tolerance != NoValue;
    // 0.05 % becomes 5; rounding absorbs the binary error of the product.
    values.toleranceHundredths = values.hasTolerance ? static_cast<int>(std::lround(entry.tolerance * 100)) : 0;
    return values;
}

std::string_view LegendText(int colour) { return colourTable[static_cast<std::size_t>(colour)].legendText; }

Rect HelpPanel()
{
    const PanelRect r = HelpPanelBlock();
    return {r.left, r.top, r.right, r.bottom};
}
int HelpEnterLineRows() { return kHelpEnterLineRows; }
int HelpDelLineRows() { return kHelpDelLineRows; }
std::array<std::string_view, 8> HelpPanelLines() { return ::HelpPanelLines(); }

int CursorBand() { return editor.currentBand; }
int CursorColour() { return editor.currentColour; }
int NextAllowedBand() { return bands.nextAllowedBand; }
bool BoxOnScreen() { return boxOnScreen; }

int BandColour(int band)
{
    if (band < 1 || band > bands.highestBand) return 0;
    const double multiplier = bands.bandMultiplier[static_cast<std::size_t>(band)];
    for (int colour = 1; colour <= kColourCount; ++colour) {
        // Exact equality of doubles works only while the register holds the table's multiplier
        // unchanged, never a recomputed one.
        if (colourTable[static_cast<std::size_t>(colour)].multiplier == multiplier) return colour;
    }
    return 0;
}

}  // namespace program
