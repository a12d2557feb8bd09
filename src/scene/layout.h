#pragma once
// Every position on the screen, derived once from the screen's size.
#include <array>
#include <cstdint>

// The resistor's bands, numbered 1-5 from the left.
constexpr std::uint8_t kBandCount = 5;

struct LayoutMetrics {
    std::int16_t maxX = 0, maxY = 0;
    std::int16_t unitX = 0;      // a tenth of the width
    std::int16_t unitY = 0;      // a fifty-fifth of the height: the text row step
    std::int16_t bandWidth = 0;  // a twentieth of the width
    std::int16_t halfBand = 0;
    std::int16_t leadTop = 0;
    std::int16_t marginY = 0;
    std::int16_t bodyX1 = 0, bodyX2 = 0, bodyX3 = 0, bodyX4 = 0;
    std::int16_t capTop = 0, midTop = 0, midBottom = 0, capBottom = 0;
    std::array<std::int16_t, kBandCount + 1> bandX{};  // indexed by band 1-5
    bool operator==(const LayoutMetrics&) const = default;
};

extern LayoutMetrics layout;

// Rounds to the nearest integer, an exact half to the even neighbour.
std::int16_t RoundHalfEven(double value);

void ComputeLayout(std::int16_t maxX, std::int16_t maxY);
void ResetLayout();
