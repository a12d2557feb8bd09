// The PC speaker's square wave, counted in samples: every tone exactly as
// long as it was scheduled, whatever the buffers it is rendered in.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hosts/speaker_synth.h"
#include "tone_segments.h"

namespace {

TEST(SpeakerSynth, OneMillisecondToneIsExactly48SamplesOfSquareWave)
{
    SpeakerSynth synth;
    synth.Schedule(100, 1000);
    synth.Schedule(148, 0);
    std::vector<std::int16_t> out(400);
    // Rendered in small uneven buffers: the length does not depend on them.
    for (std::size_t at = 0; at < out.size(); at += 7) synth.Render(&out[at], std::min<std::size_t>(7, out.size() - at));
    const auto segments = ToneSegments(out);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].start, 100u);
    EXPECT_EQ(segments[0].length, 48u);
    for (std::size_t i = 100; i < 124; ++i) EXPECT_EQ(out[i], SpeakerSynth::kAmplitude);  // half a period high
    for (std::size_t i = 124; i < 148; ++i) EXPECT_EQ(out[i], -SpeakerSynth::kAmplitude);
    EXPECT_TRUE(synth.Idle());
}

TEST(SpeakerSynth, FiftyMillisecondToneIs2400SamplesAtItsFrequency)
{
    SpeakerSynth synth;
    synth.Schedule(10, 5000);
    synth.Schedule(10 + 2400, 0);
    std::vector<std::int16_t> out(3000);
    synth.Render(out.data(), out.size());
    const auto segments = ToneSegments(out);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].length, 2400u);
    int risingEdges = 0;
    for (std::size_t i = 11; i < 2410; ++i) risingEdges += out[i - 1] < 0 && out[i] > 0;
    EXPECT_EQ(risingEdges, 249);  // 250 periods in 50 ms, the first edge is the start
}

TEST(SpeakerSynth, LateEventsKeepEveryToneItsLength)
{
    SpeakerSynth synth;
    std::vector<std::int16_t> out(1000);
    synth.Render(out.data(), 500);      // the device ran ahead of the schedule
    synth.Schedule(100, 1000);          // already in the past
    synth.Schedule(148, 0);
    synth.Schedule(200, 500);
    synth.Schedule(200 + 96, 0);
    synth.Render(out.data(), out.size());
    const auto segments = ToneSegments(out);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].start, 0u);
    EXPECT_EQ(segments[0].length, 48u);
    EXPECT_EQ(segments[1].start, 100u);  // the gap between them is kept too
    EXPECT_EQ(segments[1].length, 96u);
}

TEST(SpeakerSynth, StopScheduledBeforeTheDelayAndMovedByALaterOne)
{
    SpeakerSynth synth;
    std::vector<std::int16_t> out(6000);
    synth.Schedule(100, 1000);
    synth.ScheduleStop(100 + 2400);  // told before the first delay
    synth.Render(out.data(), 1000);  // the delay is under way
    synth.ScheduleStop(100 + 4800);  // a second delay while it still sounds
    synth.Render(out.data() + 1000, 5000);
    const auto segments = ToneSegments(out);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].start, 100u);
    EXPECT_EQ(segments[0].length, 4800u);
}

}  // namespace
