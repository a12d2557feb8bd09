#pragma once
// The letter and digit code of IEC 60062 (RKM): the unit letter stands for
// the decimal point, 4K7 for 4.7 kOhm, R47 for 0.47 Ohm, 1M0 for 1.0 MOhm,
// then a tolerance letter (4K7J).
//
// Latin: R K M G for the units; W 0.05 %, B 0.1 %, C 0.25 %, D 0.5 %,
// F 1 %, G 2 %, J 5 %, K 10 %, M 20 %. The standard has no letter for
// 0.2 %, so a 0.2 % code is written without one.
// Cyrillic, as Russian parts and books print it: Е К М Г for the units
// (47Е, Е47, 4К7, 1М0) and the Russian tolerance letters, which do have
// 0.2 %: Ж 0.1 %, У 0.2 %, Д 0.5 %, Р 1 %, Л 2 %, И 5 %, С 10 %, В 20 %.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decoder/decimal.h"

enum class LetterScript : std::uint8_t { Latin, Cyrillic };

// The value with all its mantissa's digits ({100, 2}: 10K0, {10, 3}: 10K),
// and the tolerance letter if the script has one. UTF-8.
std::string LetterCode(Decimal ohms, std::optional<Decimal> tolerancePercent, LetterScript script);
// The tolerance letter, empty where the script has none. UTF-8.
std::string_view ToleranceLetter(Decimal tolerancePercent, LetterScript script);
