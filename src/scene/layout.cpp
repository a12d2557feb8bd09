#include "scene/layout.h"

#include <cstdint>

LayoutMetrics layout;

std::int16_t RoundHalfEven(double value)
{
    // In integers, so the layout, worked out before the first frame, calls
    // nothing in the maths library (whose pages would then be mapped in).
    auto down = static_cast<std::int32_t>(value);
    if (static_cast<double>(down) > value) --down;
    const double fraction = value - down;
    if (fraction > 0.5 || (fraction == 0.5 && down % 2 != 0)) ++down;
    return static_cast<std::int16_t>(down);
}

void ComputeLayout(std::int16_t maxX, std::int16_t maxY)
{
    LayoutMetrics& m = layout;
    m.maxX = maxX;
    m.maxY = maxY;
    m.unitX = RoundHalfEven(maxX / 10.0);
    m.unitY = RoundHalfEven(maxY / 55.0);
    m.bandWidth = RoundHalfEven(maxX / 20.0);
    m.marginY = RoundHalfEven(maxY / 110.0);
    m.bodyX1 = static_cast<std::int16_t>(2 * m.unitX);
    m.bodyX2 = static_cast<std::int16_t>(m.bodyX1 + m.unitX);
    m.bodyX3 = static_cast<std::int16_t>(4 * m.unitX + m.bodyX2);
    m.bodyX4 = static_cast<std::int16_t>(m.bodyX3 + m.unitX);
    m.capTop = static_cast<std::int16_t>(8 * m.unitY);
    m.midTop = static_cast<std::int16_t>(m.capTop + m.unitY);
    m.midBottom = static_cast<std::int16_t>(10 * m.unitY + m.midTop);
    m.capBottom = static_cast<std::int16_t>(m.midBottom + m.unitY);
    m.halfBand = RoundHalfEven(m.bandWidth / 2.0);
    m.bandX[1] = static_cast<std::int16_t>(m.bodyX1 + m.halfBand);
    m.bandX[2] = static_cast<std::int16_t>(m.bodyX2 + m.halfBand);
    m.bandX[3] = static_cast<std::int16_t>(2 * m.bandWidth + m.bodyX2);
    m.bandX[4] = static_cast<std::int16_t>(3 * m.bandWidth + m.bodyX2 + m.halfBand);
    m.bandX[5] = static_cast<std::int16_t>(4 * m.bandWidth + m.bodyX2 + 2 * m.halfBand);
    // The sum is an integer; the halves are taken and subtracted in floating
    // point, and the difference is rounded once.
    const int capSum = m.capTop + m.capBottom;
    m.leadTop = RoundHalfEven(capSum / 2.0 - m.unitY / 2.0);
}

void ResetLayout() { layout = LayoutMetrics{}; }
