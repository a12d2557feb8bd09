#include "decoder/decode_bands.h"

#include <array>

#include "decoder/band_code.h"
#include "decoder/message_box.h"
#include "decoder/result.h"
#include "editor/band_registers.h"
#include "font/display_text.h"
#include "pc/services.h"
#include "scene/colour_table.h"

namespace {

constexpr auto kTooFewFirst = "  ОШИБКА ! "_dt;
constexpr auto kTooFewSecond = " МЕНЬШЕ 4-х "_dt;
constexpr auto kTooFewThird = "   МЕТОК"_dt;
constexpr auto kFaultFirst = "   ОШИБКА"_dt;
constexpr auto kFaultSecond = "   ЦВЕТА"_dt;
constexpr auto kFaultBand1 = "   МЕТКИ 1"_dt;
constexpr auto kFaultBand2 = "   МЕТКИ 2"_dt;
constexpr auto kFaultBand3 = "   МЕТКИ 3"_dt;
constexpr auto kFaultBand4 = "   МЕТКИ 4"_dt;
constexpr auto kFaultBand5 = "   МЕТКИ 5"_dt;
constexpr std::array<std::string_view, 6> kFaultThird = {
    "", kFaultBand1, kFaultBand2, kFaultBand3, kFaultBand4, kFaultBand5,
};
static_assert(kTooFewFirst.size() == 11 && kTooFewSecond.size() == 12 && kTooFewThird.size() == 8);
static_assert(kFaultFirst.size() == 9 && kFaultSecond.size() == 8);

void ReportFaultyBand(int band) { ShowMessageBox(kFaultFirst, kFaultSecond, kFaultThird[band]); }

// The registers hold a colour's values, not its number; every colour has a
// multiplier of its own, so the multiplier register names the colour.
std::uint8_t CommittedColour(int band)
{
    for (std::uint8_t colour = 1; colour <= kColourCount; ++colour) {
        if (colourTable[colour].multiplier == bands.bandMultiplier[band]) return colour;
    }
    return 0;  // no colour: the band code calls it unknown, so it is reported
}

}  // namespace

void DecodeBands()
{
    messageShown = false;
    boxFillColour = 4;  // yellow on red for every error box
    boxTextColour = 14;
    if (bands.bandCount < 4) {
        Beep(1000, 200);
        ShowMessageBox(kTooFewFirst, kTooFewSecond, kTooFewThird);
        return;
    }
    std::array<std::uint8_t, 5> colours{};
    const std::size_t count = bands.bandCount == 4 ? 4 : 5;
    for (std::size_t band = 1; band <= count; ++band) colours[band - 1] = CommittedColour(static_cast<int>(band));
    const DecodedCode code = DecodeBandCode(std::span(colours).first(count));
    if (!code.Valid()) {
        // One box per faulty band, in band order.
        for (std::size_t band = 1; band <= count; ++band) {
            if (code.faults[band] != BandFault::None) ReportFaultyBand(static_cast<int>(band));
        }
        return;
    }
    resistance = ToDouble(code.ohms);
    toleranceValue = ToDouble(code.tolerancePercent);
    ScaleToUnit();
    ShowResult();
}
