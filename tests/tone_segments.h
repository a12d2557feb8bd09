#pragma once
// The runs of non-silent samples in rendered sound: each tone of the speaker
// is one run, so a tone's length in samples is its run's length; and the
// check that each run is its tone, to the sample. Header-only, so that the
// Windows host's tests, built apart, use it as well.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/speaker_synth.h"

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

// A tone as a host's speaker is driven with it: ToneOn, its length told,
// a delay that may take longer than it should, ToneOff.
struct ToneCase {
    std::uint16_t frequencyHz;
    std::uint32_t lengthMs;
    std::uint32_t delayOvershootMs;  // how much longer the delay takes than it should
};

// The first sample that is not the square wave of frequencyHz starting on a
// rising edge, or -1 when all are.
inline long FirstWrongSample(const std::vector<std::int16_t>& samples, const ToneSegment& segment,
                             std::uint16_t frequencyHz)
{
    for (std::size_t k = 0; k < segment.length; ++k) {
        const bool high = k * frequencyHz % SpeakerSynth::kSampleRate < SpeakerSynth::kSampleRate / 2;
        const std::int16_t want = high ? SpeakerSynth::kAmplitude : static_cast<std::int16_t>(-SpeakerSynth::kAmplitude);
        if (samples[segment.start + k] != want) return static_cast<long>(k);
    }
    return -1;
}

// Every tone in `samples`, in order, exactly its length at its frequency.
inline void ExpectExactTones(const std::vector<std::int16_t>& samples, const std::vector<ToneCase>& tones)
{
    const auto segments = ToneSegments(samples);
    ASSERT_EQ(segments.size(), tones.size()) << "tones in " << samples.size() << " samples";
    for (std::size_t i = 0; i < tones.size(); ++i) {
        SCOPED_TRACE("tone " + std::to_string(i + 1) + ": " + std::to_string(tones[i].frequencyHz) + " Hz, " +
                     std::to_string(tones[i].lengthMs) + " ms");
        EXPECT_EQ(segments[i].length, tones[i].lengthMs * SpeakerSynth::kSampleRate / 1000);
        EXPECT_EQ(FirstWrongSample(samples, segments[i], tones[i].frequencyHz), -1);
    }
}
