#include "decoder/result.h"

#include <charconv>
#include <cmath>

#include "decoder/message_box.h"

double resistance = 0;
double toleranceValue = 0;
DisplayText unitText;
DisplayText padText;
DisplayText valueText;
DisplayText toleranceText;

namespace {
constexpr auto kGigaOhm = " ГОм"_dt;
constexpr auto kMegaOhm = " МОм"_dt;
constexpr auto kKiloOhm = " кОм"_dt;
constexpr auto kOhm = " Ом"_dt;
constexpr auto kHeading = "  НОМИНАЛ"_dt;
constexpr auto kPlusMinus = "  ± "_dt;
constexpr auto kPercent = " %"_dt;
static_assert(kHeading.size() == 9 && kPlusMinus.size() == 4);
}  // namespace

void ScaleToUnit()
{
    // The thresholds are exact in double precision.
    if (resistance > 999999999.0) {
        AssignCut(unitText, kGigaOhm, 4);
        resistance = resistance / 1000000000.0;
    } else if (resistance > 999999.0) {
        AssignCut(unitText, kMegaOhm, 4);
        resistance = resistance / 1000000.0;
    } else if (resistance > 999.0) {
        AssignCut(unitText, kKiloOhm, 4);
        resistance = resistance / 1000.0;
    } else {
        AssignCut(unitText, kOhm, 4);
    }
}

DisplayText FormatFixed2(double value, std::size_t minWidth)
{
    // std::round takes a half away from zero; the values are never negative.
    const auto hundredths = static_cast<unsigned long long>(std::round(value * 100.0));
    // Written digit by digit rather than by printf, whose Windows runtime
    // would bring its floating-point formatting into the .exe for this alone.
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits - 3, hundredths / 100).ptr;
    const auto cents = static_cast<unsigned>(hundredths % 100);
    *end++ = '.';
    *end++ = static_cast<char>('0' + cents / 10);
    *end++ = static_cast<char>('0' + cents % 10);
    DisplayText text(digits, end);
    if (text.size() < minWidth) text.insert(0, minWidth - text.size(), ' ');
    return text;
}

void ShowResult()
{
    AssignCut(padText, resistance < 100 ? " " : "", 4);
    AssignCut(valueText, FormatFixed2(resistance, 3) + unitText);
    AssignCut(toleranceText, FormatFixed2(toleranceValue, 2));
    boxTextColour = 4;  // red on the body's light pink
    boxFillColour = 3;
    DisplayText second, third;
    AssignCut(second, " " + padText + valueText);
    AssignCut(third, DisplayText(kPlusMinus) + toleranceText + DisplayText(kPercent));
    ShowMessageBox(kHeading, second, third);
    messageShown = false;
}

void ResetResult()
{
    resistance = toleranceValue = 0;
    unitText.clear();
    padText.clear();
    valueText.clear();
    toleranceText.clear();
}
