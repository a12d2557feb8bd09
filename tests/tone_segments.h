#pragma once
// The runs of non-silent samples in rendered sound: each tone of the speaker
// is one run, so a tone's length in samples is its run's length. Header-only,
// so that the Windows host's tests, built apart, use it as well.
#include <cstddef>
#include <cstdint>
#include <vector>

struct ToneSegment {
    std::size_t start, length;
};

inline std::vector<ToneSegment> ToneSegments(const std::vector<std::int16_t>& samples)
{
    std::vector<ToneSegment> segments;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) continue;
        if (segments.empty() || segments.back().start + segments.back().length != i) segments.push_back({i, 0});
        ++segments.back().length;
    }
    return segments;
}
