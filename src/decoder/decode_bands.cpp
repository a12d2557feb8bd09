#include "decoder/decode_bands.h"

#include <array>

#include "decoder/message_box.h"
#include "decoder/result.h"
#include "editor/band_registers.h"
#include "editor/colour_table.h"
#include "font/display_text.h"
#include "pc/services.h"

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

// Band 1 must be a digit other than 0; only a zero first digit is refused.
void CheckFirstDigit()
{
    if (bands.bandDigit[1] == NoValue || bands.bandDigit[1] == 0) ReportFaultyBand(1);
}

void CheckDigit(int band)
{
    if (bands.bandDigit[band] == NoValue) ReportFaultyBand(band);
}

void CheckMultiplier(int band)
{
    if (bands.bandMultiplier[band] == NoValue) ReportFaultyBand(band);
}

void CheckTolerance(int band)
{
    if (bands.bandTolerance[band] == NoValue) ReportFaultyBand(band);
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
    if (bands.bandCount == 4) {
        CheckFirstDigit();
        CheckDigit(2);
        CheckMultiplier(3);
        CheckTolerance(4);
        if (messageShown) return;
        resistance = (bands.bandDigit[1] * 10 + bands.bandDigit[2]) * bands.bandMultiplier[3];
        toleranceValue = bands.bandTolerance[4];
    } else {
        CheckFirstDigit();
        CheckDigit(2);
        CheckDigit(3);
        CheckMultiplier(4);
        CheckTolerance(5);
        if (messageShown) return;
        resistance =
            (bands.bandDigit[1] * 100 + bands.bandDigit[2] * 10 + bands.bandDigit[3]) * bands.bandMultiplier[4];
        toleranceValue = bands.bandTolerance[5];
    }
    ScaleToUnit();
    ShowResult();
}
