#pragma once
// Sharp scaling along one axis of the picture. A frame pixel spans
// s = shownSize / frameSize device pixels (s >= 1); each keeps a solid core
// at least one device pixel wide, and between two of them the colour turns
// over a band of b = min(1, s - 1) device pixels around their true edge, so
// at most one device pixel is blended and its mix says how far the edge lies
// into it. At s >= 2 that is coverage, as a whole multiple smoothed to the
// final size would give; at s < 2 the band narrows so the core stays.
#include <cstdint>
#include <vector>

// A device column (or row) shows frame column `first`, with `next` 256ths
// of frame column first + 1 mixed in (0: solid).
struct SharpTap {
    std::int32_t first = 0;
    std::uint32_t next = 0;
    bool operator==(const SharpTap&) const = default;
};

constexpr std::uint32_t kSharpWeightOne = 256;

// One tap per device column of `shownSize`; frameSize <= shownSize.
std::vector<SharpTap> SharpTaps(int shownSize, int frameSize);
