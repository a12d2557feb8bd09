#include "hosts/sharp_taps.h"

#include <algorithm>
#include <cmath>

std::vector<SharpTap> SharpTaps(int shownSize, int frameSize)
{
    std::vector<SharpTap> taps(static_cast<std::size_t>(std::max(shownSize, 0)));
    if (shownSize <= 0 || frameSize <= 0) return taps;
    const double s = static_cast<double>(shownSize) / frameSize;
    const double band = std::clamp(s - 1.0, 0.0, 1.0);
    for (int x = 0; x < shownSize; ++x) {
        const double centre = x + 0.5;
        const int i = std::clamp(static_cast<int>(centre / s), 0, frameSize - 1);
        const double fromLeft = centre - i * s, toRight = (i + 1) * s - centre;
        SharpTap tap{i, 0};
        // Inside the band round an edge: the share of the neighbour across it
        // goes from 0 at the band's end to a half at the edge.
        double across = 0.0;
        if (band > 0.0 && toRight < band / 2 && i + 1 < frameSize) {
            across = 0.5 - toRight / band;
            tap.next = static_cast<std::uint32_t>(std::lround(across * kSharpWeightOne));
        } else if (band > 0.0 && fromLeft < band / 2 && i > 0) {
            across = 0.5 - fromLeft / band;
            tap = {i - 1, static_cast<std::uint32_t>(std::lround((1.0 - across) * kSharpWeightOne))};
        }
        // A mix that rounds to one side is that side, solid.
        if (tap.next == kSharpWeightOne) tap = {tap.first + 1, 0};
        taps[static_cast<std::size_t>(x)] = tap;
    }
    return taps;
}
