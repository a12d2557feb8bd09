/*
 * Holds the constant table that ties each colour number to its legend text and row, its fill and
 * its resistor values. The texts are converted to display codes at compile time, and the table's
 * views point at these constants, so they stay valid for the whole run.
 */
#include "scene/colour_table.h"

#include "font/display_text.h"
#include "pc/graphics.h"

namespace {
// Every legend text is 12 codes: the name right-aligned after one space, the
// gap filled by filler dots and one space, or by spaces for long names.
constexpr auto kSilver = " Серебристый"_dt;
constexpr auto kGold = "  Золотистый"_dt;
constexpr auto kBlack = " ···· Чёрный"_dt;
constexpr auto kBrown = "  Коричневый"_dt;
constexpr auto kRed = " ··· Красный"_dt;
constexpr auto kOrange = " · Оранжевый"_dt;
constexpr auto kYellow = " ···· Жёлтый"_dt;
constexpr auto kGreen = " ··· Зелёный"_dt;
constexpr auto kBlue = " ··· Голубой"_dt;
constexpr auto kViolet = "  Фиолетовый"_dt;
constexpr auto kGrey = " ····· Серый"_dt;
constexpr auto kWhite = " ····· Белый"_dt;
// Sizes count display codes, not source bytes; a text of another length stops the build.
static_assert(kSilver.size() == 12 && kGold.size() == 12 && kBlack.size() == 12 && kBrown.size() == 12 &&
              kRed.size() == 12 && kOrange.size() == 12 && kYellow.size() == 12 && kGreen.size() == 12 &&
              kBlue.size() == 12 && kViolet.size() == 12 && kGrey.size() == 12 && kWhite.size() == 12);
}  // namespace

// Rows follow 23 + 2 * number, so silver (1) stands at 25 and white (12) at 47. Where a digit
// exists, the multiplier is ten to its power: red has 2 and 100.
const std::array<ColourEntry, 13> colourTable{{
    {},
    {kSilver, 25, 15, InterleaveFill, NoValue, 0.01, 10},
    {kGold, 27, 14, InterleaveFill, NoValue, 0.1, 5},
    {kBlack, 29, 0, SolidFill, 0, 1, NoValue},
    {kBrown, 31, 6, SolidFill, 1, 10, 1},
    {kRed, 33, 12, SolidFill, 2, 100, 2},
    {kOrange, 35, 8, SolidFill, 3, 1000, NoValue},
    {kYellow, 37, 14, SolidFill, 4, 10000, NoValue},
    {kGreen, 39, 2, SolidFill, 5, 100000, 0.5},
    {kBlue, 41, 9, SolidFill, 6, 1000000, 0.2},
    {kViolet, 43, 13, SolidFill, 7, 10000000, 0.1},
    {kGrey, 45, 7, SolidFill, 8, 100000000, 0.05},
    {kWhite, 47, 15, SolidFill, 9, 1000000000, NoValue},
}};
