#pragma once
// The picture that stays for the whole run, drawn once each in this order:
// DrawTitleFrame, DrawHelpPanel, (the palette changes), DrawResistor,
// DrawLegend.
#include <array>
#include <cstdint>
#include <string_view>

void DrawTitleFrame();
void DrawHelpPanel();
void DrawResistor();
void DrawLegend();

struct PanelRect {
    std::int16_t left, top, right, bottom;
};
PanelRect HelpPanelBlock();
// Where the help panel's Enter and Del lines stand, in rows of unitY below
// the top of its viewport (inside the 2 px border).
constexpr int kHelpEnterLineRows = 12;
constexpr int kHelpDelLineRows = 14;

struct SwatchSpan {
    std::int16_t left, right;
};
SwatchSpan LegendSwatchSpan(std::int16_t bandWidth);

std::string_view CreditLine();
// The help panel's lines, heading first, as display codes.
std::array<std::string_view, 8> HelpPanelLines();
