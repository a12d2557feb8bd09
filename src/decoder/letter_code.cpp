/*
 * Writes a resistance and its tolerance as a letter code, and maps single letters back to values.
 * LetterCode scales the value to a unit, formats it with the unit letter in place of the point and
 * appends what ToleranceLetter returns; the two reading functions search their tables through
 * Find. Writing and reading use separate constant tables, so a letter changed in one must be
 * changed in the other as well.
 */
#include "decoder/letter_code.h"

#include <array>

namespace {

struct UnitLetters {
    int exponent;
    std::string_view latin, cyrillic;
};
// Largest unit first: LetterCode walks down from the top and stops at the first unit the value
// reaches.
constexpr std::array<UnitLetters, 5> kUnits = {{
    {12, "T", "Т"},
    {9, "G", "Г"},
    {6, "M", "М"},
    {3, "K", "К"},
    {0, "R", "Е"},
}};

struct ToleranceLetters {
    Decimal percent;
    std::string_view latin, cyrillic;
};
constexpr std::array<ToleranceLetters, 11> kTolerances = {{
    {{5, -2}, "W", ""},
    {{1, -1}, "B", "Ж"},
    {{2, -1}, "", "У"},
    {{25, -2}, "C", ""},
    {{5, -1}, "D", "Д"},
    {{1, 0}, "F", "Р"},
    {{2, 0}, "G", "Л"},
    {{5, 0}, "J", "И"},
    {{10, 0}, "K", "С"},
    {{20, 0}, "M", "В"},
    {{30, 0}, "N", "Ф"},
}};

// The letters as code points, for reading: both cases of each.
struct LetterPoint {
    char32_t upper, lower;
    Decimal value;
};
constexpr std::array<LetterPoint, 10> kUnitPoints = {{
    {U'R', U'r', {1, 0}},
    {U'Е', U'е', {1, 0}},
    {U'K', U'k', {1, 3}},
    {U'К', U'к', {1, 3}},
    {U'M', U'm', {1, 6}},
    {U'М', U'м', {1, 6}},
    {U'G', U'g', {1, 9}},
    {U'Г', U'г', {1, 9}},
    {U'T', U't', {1, 12}},
    {U'Т', U'т', {1, 12}},
}};
// Lookalikes of the two scripts are different code points with different values: Latin B is 0.1 %
// but Cyrillic В is 20 %, Latin C is 0.25 % but Cyrillic С is 10 %.
constexpr std::array<LetterPoint, 19> kTolerancePoints = {{
    {U'W', U'w', {5, -2}}, {U'B', U'b', {1, -1}}, {U'C', U'c', {25, -2}}, {U'D', U'd', {5, -1}},
    {U'F', U'f', {1, 0}},  {U'G', U'g', {2, 0}},  {U'J', U'j', {5, 0}},   {U'K', U'k', {10, 0}},
    {U'M', U'm', {20, 0}}, {U'N', U'n', {30, 0}}, {U'Ж', U'ж', {1, -1}},  {U'У', U'у', {2, -1}},
    {U'Д', U'д', {5, -1}}, {U'Р', U'р', {1, 0}},  {U'Л', U'л', {2, 0}},   {U'И', U'и', {5, 0}},
    {U'С', U'с', {10, 0}}, {U'В', U'в', {20, 0}}, {U'Ф', U'ф', {30, 0}},
}};

LetterMeaning Find(const auto& points, char32_t letter)
{
    for (const LetterPoint& point : points) {
        if (letter == point.upper || letter == point.lower) return {true, point.value};
    }
    return {false, {}};
}

}  // namespace

std::string_view ToleranceLetter(Decimal tolerancePercent, LetterScript script)
{
    for (const ToleranceLetters& letters : kTolerances) {
        if (letters.percent == tolerancePercent) return script == LetterScript::Latin ? letters.latin : letters.cyrillic;
    }
    return {};
}

std::string LetterCode(Decimal ohms, std::optional<Decimal> tolerancePercent, LetterScript script)
{
    Decimal value = Normalised(ohms);
    // 4700 Ohm, as {47, 2}, is below 1 T, 1 G and 1 M but not below 1 K, so K is chosen and the
    // number formatted is {47, -1}, giving 4K7. The last unit is never tested, so values under 1
    // Ohm end at R.
    std::size_t chosen = 0;
    while (chosen + 1 < kUnits.size() && value < Decimal{1, kUnits[chosen].exponent}) ++chosen;
    const UnitLetters& unit = kUnits[chosen];
    const std::string_view letter = script == LetterScript::Latin ? unit.latin : unit.cyrillic;
    // One significant digit is written with a 0 after it: 1R0, R10, 1M0.
    if (MantissaDigits(value) == 1) value = {value.mantissa * 10, value.exponent - 1};
    std::string code = FormatDecimal({value.mantissa, value.exponent - unit.exponent}, letter);
    if (code.find(letter) == std::string::npos) code += letter;  // all digits before the point: 10K, 470R
    if (code.starts_with('0')) code.erase(0, 1);                    // 0R47 is written R47
    if (tolerancePercent) code += ToleranceLetter(*tolerancePercent, script);
    return code;
}

LetterMeaning UnitLetter(char32_t letter) { return Find(kUnitPoints, letter); }

LetterMeaning ToleranceOfLetter(char32_t letter) { return Find(kTolerancePoints, letter); }
