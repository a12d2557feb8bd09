#pragma once
// The letter and digit code of IEC 60062 (RKM): the unit letter stands for
// the decimal point. Trailing zeros go and one digit gets a 0 after the
// letter, as the standard's examples write it: 4K7, 10K, 1M0, R47, R10,
// 470R, 5R9 (5.90 Ohm); then the tolerance letter (4K7J).
//
// Latin: R K M G T for the units; W 0.05 %, B 0.1 %, C 0.25 %, D 0.5 %,
// F 1 %, G 2 %, J 5 %, K 10 %, M 20 %, N 30 %. The standard has no letter
// for 0.2 % (its C is 0.25 %), so a 0.2 % code is written without one.
// Cyrillic, as Russian parts and books print it: Е К М Г Т for the units
// (47Е, Е47, 4К7, 1М0; the same places as the Latin code, not the older
// К15 for 150 Ohm) and the Russian tolerance letters Ж 0.1 %, У 0.2 %,
// Д 0.5 %, Р 1 %, Л 2 %, И 5 %, С 10 %, В 20 %, Ф 30 %, which have no
// 0.05 %.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decoder/decimal.h"

enum class LetterScript : std::uint8_t { Latin, Cyrillic };

// The value of a positive resistance and the tolerance letter if the script
// has one. UTF-8.
std::string LetterCode(Decimal ohms, std::optional<Decimal> tolerancePercent, LetterScript script);
// The tolerance letter, empty where the script has none. UTF-8.
std::string_view ToleranceLetter(Decimal tolerancePercent, LetterScript script);

// What a letter of either script means, for reading codes back: the unit
// letters' powers of ten and the tolerance letters' per cent. A letter
// that is both (K, M, G in Latin) is a unit where a unit stands.
struct LetterMeaning {
    bool known;
    Decimal value;  // 10^power for a unit, per cent for a tolerance
};
LetterMeaning UnitLetter(char32_t letter);
LetterMeaning ToleranceOfLetter(char32_t letter);
