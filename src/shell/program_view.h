#pragma once
// What the hosts may read of the program while it runs, and nothing they
// could change it by: the places on the picture (from the layout metrics of
// the mode and the colour table), where the editor's cursor stands, which
// band may be painted next, whether a message box waits for its key, and the
// help panel's lines. Every value is read afresh at each call, so it is the
// program's state as it stands now. The editor's key codes and the pitches
// of its answers come with this view, as the editor names them.
//
// It is the hosts' one way into the program's state (the layering check
// holds them to it); the program itself never uses it.
#include <array>
#include <cstdint>
#include <string_view>

#include "editor/editor_keys.h"

namespace program {

// A rectangle of the picture, both corners included.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What stays for the run: the counts, and the text cell's size in pixels.
int BandCount();    // bands 1..BandCount(), from the left
int ColourCount();  // colours 1..ColourCount(), from the top of the legend
int GlyphSize();    // the side of the square cell every text code takes

// The layout of the screen mode in force.
int PictureMaxX();
int PictureMaxY();
int TextRowStep();  // the pixels from one legend row to the next
Rect BandRectangle(int band);
// The y of the cursor's horizontal stroke when colour `colour` is chosen.
int CursorStrokeY(int colour);
// The legend's swatch column, in x (the colour's text starts at its right).
int LegendSwatchLeft();
int LegendSwatchRight();
// What a colour stands for on a band, from the program's colour table: its
// digit, the power of ten it multiplies by, its tolerance in hundredths of
// a percent (5 % is 500), each where it has one.
struct ColourValues {
    bool hasDigit = false;
    int digit = 0;
    int multiplierExponent = 0;
    bool hasTolerance = false;
    int toleranceHundredths = 0;
};
ColourValues ColourMeaning(int colour);
// A colour's legend line: its top row and its text as display codes.
int LegendRowTop(int colour);
std::string_view LegendText(int colour);
// The help panel's block, and where its Enter and Del lines stand, in text
// rows below the top of the field inside its 2 px border.
Rect HelpPanel();
int HelpEnterLineRows();
int HelpDelLineRows();
// The help panel's lines, heading first, as display codes.
std::array<std::string_view, 8> HelpPanelLines();

// What changes as the user works.
int CursorBand();
int CursorColour();
int NextAllowedBand();
bool BoxOnScreen();
// The colour 1-12 band `band` shows, or 0 while it shows the empty look. The
// registers keep a colour's values, and no two colours share a multiplier,
// so the multiplier names the colour; a band is painted up to the highest
// one committed (the bands are committed in order, and clearing band 5
// lowers that to 4).
int BandColour(int band);

}  // namespace program
