#include "hosts/pointer.h"

#include "decoder/message_box.h"
#include "editor/band_editor.h"
#include "editor/colour_table.h"
#include "scene/bands_cursor.h"
#include "scene/layout.h"
#include "scene/static_scene.h"

namespace {

constexpr int kBandCount = 5;
constexpr int kGlyphSize = 8;  // the 8x8 font of every text on the screen

enum class Place { Nothing, Band, Colour, EnterLine, DelLine };

struct Target {
    Place place = Place::Nothing;
    int number = 0;  // the band 1-5 or the colour 1-12
};

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// A band's own rectangle and the column below it down to the lowest place the
// cursor's horizontal stroke takes (the last colour's).
int BandAt(PicturePoint p)
{
    const int columnBottom = CursorYOfColour(kColourCount);
    for (std::uint8_t band = 1; band <= kBandCount; ++band) {
        const BandRect r = BandRectangle(band);
        if (Within(p.x, r.left, r.right) && Within(p.y, r.top, columnBottom)) return band;
    }
    return 0;
}

// A colour's legend row: its swatch and its text, from the row's top to its
// bottom line, both included, as the swatch is drawn.
int ColourAt(PicturePoint p)
{
    const SwatchSpan swatch = LegendSwatchSpan(layout.bandWidth);
    for (std::uint8_t colour = 1; colour <= kColourCount; ++colour) {
        const ColourEntry& entry = colourTable[colour];
        const int textRight = swatch.right + static_cast<int>(entry.legendText.size()) * kGlyphSize - 1;
        const int top = entry.legendRow * layout.unitY;
        if (Within(p.x, swatch.left, textRight) && Within(p.y, top, top + layout.unitY)) return colour;
    }
    return 0;
}

// A key line owns the 2·unitY rows centred on its text (the lines are that
// far apart), across the panel's blue field.
bool OnHelpLine(PicturePoint p, int rowsDown)
{
    const PanelRect panel = HelpPanelBlock();
    const int fieldTop = panel.top + 2;  // inside the 2 px border
    const int textMiddle = fieldTop + rowsDown * layout.unitY + kGlyphSize / 2;
    return Within(p.x, panel.left + 2, panel.right - 2) &&
           Within(p.y, textMiddle - layout.unitY, textMiddle + layout.unitY - 1);
}

Target TargetAt(PicturePoint p)
{
    if (const int band = BandAt(p)) return {Place::Band, band};
    if (const int colour = ColourAt(p)) return {Place::Colour, colour};
    if (OnHelpLine(p, kHelpEnterLineRows)) return {Place::EnterLine};
    if (OnHelpLine(p, kHelpDelLineRows)) return {Place::DelLine};
    return {};
}

void Add(PressBytes& out, std::uint8_t byte) { out.bytes[out.count++] = byte; }

// The arrow presses from `from` to `to` among `count` places that wrap, the
// shorter way round; a tie goes forward.
void AddMoves(PressBytes& out, int from, int to, int count, std::uint8_t forward, std::uint8_t back)
{
    const int ahead = ((to - from) % count + count) % count;
    const bool goForward = ahead <= count - ahead;
    for (int i = 0, n = goForward ? ahead : count - ahead; i < n; ++i) {
        Add(out, 0);  // an arrow is an extended key: 0, then its scan code
        Add(out, goForward ? forward : back);
    }
}

}  // namespace

PressBytes KeysForPress(PicturePoint point)
{
    PressBytes out;
    if (boxOnScreen) {
        Add(out, kBoxClosingByte);
        return out;
    }
    const Target target = TargetAt(point);
    switch (target.place) {
    case Place::Band: AddMoves(out, editor.currentBand, target.number, kBandCount, kKeyRight, kKeyLeft); break;
    case Place::Colour:
        AddMoves(out, editor.currentColour, target.number, kColourCount, kKeyDown, kKeyUp);
        Add(out, kKeySpace);
        break;
    case Place::EnterLine: Add(out, kKeyEnter); break;
    case Place::DelLine:
        Add(out, 0);
        Add(out, kKeyDel);
        break;
    case Place::Nothing: break;
    }
    return out;
}

bool PointActive(PicturePoint point)
{
    const bool onPicture = Within(point.x, 0, layout.maxX) && Within(point.y, 0, layout.maxY);
    return onPicture && (boxOnScreen || TargetAt(point).place != Place::Nothing);
}
