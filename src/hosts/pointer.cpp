#include "hosts/pointer.h"

#include "shell/program_view.h"

namespace {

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
    const int columnBottom = program::CursorStrokeY(program::ColourCount());
    for (int band = 1; band <= program::BandCount(); ++band) {
        const program::Rect r = program::BandRectangle(band);
        if (Within(p.x, r.left, r.right) && Within(p.y, r.top, columnBottom)) return band;
    }
    return 0;
}

// A colour's legend row: its swatch and its text, from the row's top to its
// bottom line, both included, as the swatch is drawn.
int ColourAt(PicturePoint p)
{
    const int left = program::LegendSwatchLeft();
    const int textLeft = program::LegendSwatchRight();
    for (int colour = 1; colour <= program::ColourCount(); ++colour) {
        const int textRight =
            textLeft + static_cast<int>(program::LegendText(colour).size()) * program::GlyphSize() - 1;
        const int top = program::LegendRowTop(colour);
        if (Within(p.x, left, textRight) && Within(p.y, top, top + program::TextRowStep())) return colour;
    }
    return 0;
}

// A key line owns the 2·unitY rows centred on its text (the lines are that
// far apart), across the panel's blue field.
bool OnHelpLine(PicturePoint p, int rowsDown)
{
    const program::Rect panel = program::HelpPanel();
    const int step = program::TextRowStep();
    const int fieldTop = panel.top + 2;  // inside the 2 px border
    const int textMiddle = fieldTop + rowsDown * step + program::GlyphSize() / 2;
    return Within(p.x, panel.left + 2, panel.right - 2) && Within(p.y, textMiddle - step, textMiddle + step - 1);
}

Target TargetAt(PicturePoint p)
{
    if (const int band = BandAt(p)) return {Place::Band, band};
    if (const int colour = ColourAt(p)) return {Place::Colour, colour};
    if (OnHelpLine(p, program::HelpEnterLineRows())) return {Place::EnterLine};
    if (OnHelpLine(p, program::HelpDelLineRows())) return {Place::DelLine};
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
    if (program::BoxOnScreen()) return KeysForControl({Control::Enter});
    const Target target = TargetAt(point);
    switch (target.place) {
    case Place::Band: return KeysForControl({Control::Band, target.number});
    case Place::Colour: return KeysForControl({Control::Colour, target.number});
    case Place::EnterLine: return KeysForControl({Control::Enter});
    case Place::DelLine: return KeysForControl({Control::Del});
    case Place::Nothing: break;
    }
    return {};
}

PressBytes KeysForControl(ControlPress press)
{
    PressBytes out;
    if (program::BoxOnScreen()) {
        // The box takes this one byte; a paint's follow-up has nothing to do.
        if (press.control != Control::NextBandAfterPaint) Add(out, kBoxClosingByte);
        return out;
    }
    switch (press.control) {
    case Control::Band:
        AddMoves(out, program::CursorBand(), press.number, program::BandCount(), kKeyRight, kKeyLeft);
        break;
    case Control::Colour:
        AddMoves(out, program::CursorColour(), press.number, program::ColourCount(), kKeyDown, kKeyUp);
        Add(out, kKeySpace);
        break;
    case Control::NextBandAfterPaint:
        if (program::CursorBand() < program::BandCount() && program::BandColour(program::CursorBand()) == press.number) {
            Add(out, 0);
            Add(out, kKeyRight);
        }
        break;
    case Control::Enter: Add(out, kKeyEnter); break;
    case Control::Del:
        Add(out, 0);
        Add(out, kKeyDel);
        break;
    }
    return out;
}

bool PointActive(PicturePoint point)
{
    const bool onPicture = Within(point.x, 0, program::PictureMaxX()) && Within(point.y, 0, program::PictureMaxY());
    return onPicture && (program::BoxOnScreen() || TargetAt(point).place != Place::Nothing);
}
