#pragma once
// The IEC 60063 preferred-number series, as published: E6, E12 and E24 with
// two significant digits, E48, E96 and E192 with three.
#include <cstdint>
#include <optional>
#include <span>

#include "decoder/decimal.h"

enum class ESeries : std::uint8_t { E6, E12, E24, E48, E96, E192 };
constexpr int kESeriesCount = 6;

// One decade of a series as its significant digits: E24 10, 11, 12 ... 91;
// E192 100, 101, 102 ... 988.
std::span<const std::uint16_t> SeriesDecade(ESeries series);
// 2 for E6-E24, 3 for E48-E192.
int SeriesDigits(ESeries series);

// The series a tolerance implies: 20 % and wider E6, 10 % E12, 5 % E24,
// 2 % E48, 1 % E96, finer E192.
ESeries SeriesForTolerance(Decimal tolerancePercent);

// Whether the value's significant digits stand in the series (a value with
// more significant digits than the series has is never in it). Zero and
// negative values are in none.
bool InSeries(Decimal ohms, ESeries series);
// One bit per series, bit 0 E6 to bit 5 E192.
std::uint8_t SeriesMembership(Decimal ohms);

// The nearest standard values strictly below and above a positive value,
// across decades (9.6 in E24: 9.1 and 10).
struct SeriesNeighbours {
    Decimal below;
    Decimal above;
};
SeriesNeighbours NearestInSeries(Decimal ohms, ESeries series);

// What a reader checks after a decode: the series the tolerance implies,
// whether the value is in it, and if not its neighbours there.
struct SeriesCheck {
    ESeries implied = ESeries::E6;
    bool inImplied = false;
    std::optional<SeriesNeighbours> neighbours;  // only when not in it
    std::uint8_t membership = 0;                 // as SeriesMembership
};
SeriesCheck CheckSeries(Decimal ohms, Decimal tolerancePercent);
