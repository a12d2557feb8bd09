/*
 * Draws the fixed picture: frame and titles, help panel, resistor and legend. Positions come from
 * the shared layout, so ComputeLayout must have run first. The drawing routines also share the
 * graphics state of colour, fill, line style and viewport, which makes their order matter: the
 * legend relies on the line style left by the resistor's bands. The examples below assume a 640 by
 * 480 screen, where unitY is 9, marginY 4, bandWidth 32 and halfBand 16.
 */
#include "scene/static_scene.h"

#include <array>

#include "font/display_text.h"
#include "pc/graphics.h"
#include "scene/bands_cursor.h"
#include "scene/clear_area.h"
#include "scene/colour_table.h"
#include "scene/layout.h"

namespace {

constexpr auto kTitle = "  РАСШИФРОВКА ЦВЕТОВОЙ МАРКИРОВКИ РЕЗИСТОРОВ "_dt;
constexpr auto kCredit = "  Программа для 4- и 5-полосных кодов"_dt;
static_assert(kTitle.size() == 45);
static_assert(kCredit.size() <= 46);

struct HelpLine {
    int rowsDown;  // in unitY from the top of the panel's viewport
    std::string_view text;
};
// In the key lines the dash is the tenth code of every line.
constexpr auto kHelpHeading = "         К Л А В И Ш И"_dt;
constexpr auto kHelpEsc = " ″Esc″   - Выход из программы"_dt;
constexpr auto kHelpUpDown = " ″↑″‚″↓″ - Выбрать цвет"_dt;
constexpr auto kHelpLeftRight = " ″←″‚″→″ - Выбрать метку"_dt;
constexpr auto kHelpSpace = " ″Space″ - Зафиксировать цвет"_dt;
constexpr auto kHelpEnter = " ″Enter″ - Расшифровка"_dt;
constexpr auto kHelpDel = " ″Del″   - Очистить метку"_dt;
constexpr auto kHelpNote = "   ( ТОЛЬКО ДЛЯ 5-й МЕТКИ )"_dt;
static_assert(kHelpEsc.codes[9] == '-' && kHelpUpDown.codes[9] == '-' && kHelpLeftRight.codes[9] == '-' &&
              kHelpSpace.codes[9] == '-' && kHelpEnter.codes[9] == '-' && kHelpDel.codes[9] == '-');
// The Enter and Del rows come from the header's constants, so code that needs those positions
// shares them. With the viewport's top at 294, the Del line stands at 294 + 14 * 9 = 420.
constexpr std::array<HelpLine, 8> kHelpLines{{
    {1, kHelpHeading},
    {4, kHelpEsc},
    {6, kHelpUpDown},
    {8, kHelpLeftRight},
    {10, kHelpSpace},
    {kHelpEnterLineRows, kHelpEnter},
    {kHelpDelLineRows, kHelpDel},
    {16, kHelpNote},
}};

constexpr auto kAbsentBandText = " -МЕТКА ОТСУТСТВУЕТ "_dt;
static_assert(kAbsentBandText.size() == 20);
// Three rows below the last colour at 47, where the colours themselves are two apart.
constexpr int kAbsentBandRow = 50;

// Arithmetic on int16_t gives int, and the braced returns below reject an implicit narrowing.
// There is no range check, so values must fit 16 bits.
std::int16_t Px(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

std::string_view CreditLine() { return kCredit; }

// The views refer to constants with static storage, so they outlive the returned array.
std::array<std::string_view, 8> HelpPanelLines()
{
    std::array<std::string_view, 8> lines;
    for (std::size_t i = 0; i < kHelpLines.size(); ++i) lines[i] = kHelpLines[i].text;
    return lines;
}

// On the example screen, bandX[1] is 144, which gives left 15 * 16 + 144 = 384, top 292, right 632
// and bottom 472.
PanelRect HelpPanelBlock()
{
    return {Px(15 * layout.halfBand + layout.bandX[1]), Px(32 * layout.unitY + layout.marginY), Px(layout.maxX - 7),
            Px(52 * layout.unitY + layout.marginY)};
}

// A bandWidth of 32 gives 10.67, rounded to 11, and 48.
SwatchSpan LegendSwatchSpan(std::int16_t bandWidth)
{
    return {RoundHalfEven(bandWidth / 3.0), RoundHalfEven(bandWidth + bandWidth / 2.0)};
}

void DrawTitleFrame()
{
    // The start-up drawing colour 15 and one-pixel line draw the frame; its
    // side face lies right of the screen and is clipped away.
    SetFillStyle(EmptyFill, 0);
    Bar3D(0, 0, layout.maxX, layout.maxY, 3, false);
    OutTextXY(Px(2 * layout.unitX), layout.unitY, kTitle);
    SetColor(11);
    OutTextXY(Px(2 * layout.unitX), Px(3 * layout.unitY), kCredit);
}

void DrawHelpPanel()
{
    const PanelRect panel = HelpPanelBlock();
    SetFillStyle(SolidFill, 7);
    Bar(panel.left, panel.top, panel.right, panel.bottom);
    // Inside a viewport 2 pixels in from the block: the blue field, then the
    // texts in viewport coordinates.
    ClearArea(Px(panel.left + 2), Px(panel.top + 2), Px(panel.right - 2), Px(panel.bottom - 2), 0, 0);
    SetFillStyle(SolidFill, 1);
    // The bar is far larger than the panel; the clipping viewport cuts it to the interior and
    // leaves the 2-pixel border in colour 7.
    Bar(0, 0, layout.maxX, layout.maxY);
    SetColor(15);
    for (const HelpLine& line : kHelpLines) OutTextXY(0, Px(line.rowsDown * layout.unitY), line.text);
    // Restores the full screen, since later drawing would otherwise be shifted and clipped to the
    // panel.
    SetViewPort(0, 0, layout.maxX, layout.maxY, true);
}

void DrawResistor()
{
    SetFillStyle(InterleaveFill, 3);
    SetColor(3);
    // Bar3D outlines with the current line style and colour, so the thick line applies to the
    // three body parts and is reset before the leads.
    SetLineStyle(SolidLn, 0, ThickWidth);
    Bar3D(layout.bodyX1, layout.capTop, layout.bodyX2, layout.capBottom, 0, false);
    Bar3D(layout.bodyX2, layout.midTop, layout.bodyX3, layout.midBottom, 0, false);
    Bar3D(layout.bodyX3, layout.capTop, layout.bodyX4, layout.capBottom, 0, false);
    SetLineStyle(SolidLn, 0, NormWidth);
    SetFillStyle(SolidFill, 7);
    SetColor(15);
    // The leads come after the body, so their outlines lie over the caps'.
    const auto leadBottom = Px(layout.leadTop + layout.unitY);
    // The lead is one unitY tall and centred on the body: caps from 72 to 180 have their middle at
    // 126, so leadTop is 121.5 rounded to the even 122, and the bottom is 131.
    Bar3D(layout.unitX, layout.leadTop, layout.bodyX1, leadBottom, 0, false);
    Bar3D(layout.bodyX4, layout.leadTop, Px(layout.bodyX4 + layout.unitX), leadBottom, 0, false);
    // Comes last so that the bands lie over the body. It also leaves the one-pixel line style for
    // DrawLegend and the paint state at the empty look.
    DrawEmptyBands();
}

void DrawLegend()
{
    // No line style of its own: the one-pixel style the bands left.
    const SwatchSpan swatch = LegendSwatchSpan(layout.bandWidth);
    SetColor(15);
    // A swatch fills one row and its text starts at the swatch's right edge. Silver, at row 25,
    // spans y 225 to 234, and the next swatch starts at 243.
    auto drawRow = [&](int row, std::int16_t pattern, std::int16_t colour, std::string_view text, int textY) {
        SetFillStyle(pattern, colour);
        Bar3D(swatch.left, Px(row * layout.unitY), swatch.right, Px((row + 1) * layout.unitY), 0, false);
        OutTextXY(swatch.right, Px(textY), text);
    };
    // Starts at 1 because entry 0 of the table is empty.
    for (std::uint8_t colour = 1; colour <= kColourCount; ++colour) {
        const ColourEntry& entry = colourTable[colour];
        drawRow(entry.legendRow, entry.fillPattern, entry.fillColour, entry.legendText, entry.legendRow * layout.unitY);
    }
    // This row shows the look of a band without colour. Its text sits 2 pixels lower than the
    // swatch's top: 452 against 450.
    drawRow(kAbsentBandRow, kEmptyLookPattern, kEmptyLookColour, kAbsentBandText,
            kAbsentBandRow * layout.unitY + 2);
}
