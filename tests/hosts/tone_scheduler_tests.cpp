// Tones placed on the synth's sample clock: a run of tones starts one lead
// ahead of what has been rendered, and a tone's stop, placed when its length
// is told, keeps it exact however late the host's wait comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hosts/tone_scheduler.h"
#include "tone_segments.h"

namespace {

// A clock in milliseconds.
constexpr std::uint64_t kTicksPerSecond = 1000;
constexpr std::uint64_t kLead = 512;

TEST(ToneScheduler, FirstToneStartsOneLeadAheadAndLastsItsLength)
{
    ToneScheduler tones(kLead);
    std::vector<std::int16_t> out(20000);
    tones.Render(out.data(), 1000);  // the device has been playing silence
    tones.ToneOn(5000, 7, kTicksPerSecond);
    tones.ToneLength(50);
    EXPECT_FALSE(tones.Quiet());
    // The delay overshoots by far, and the device renders on meanwhile.
    tones.Render(out.data() + 1000, 19000);
    tones.ToneOff();
    EXPECT_TRUE(tones.Quiet());
    const auto segments = ToneSegments(out);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].start, 1000 + kLead);
    EXPECT_EQ(segments[0].length, 2400u);
}

TEST(ToneScheduler, ToneOfARunFollowsRealTimeAndNeverOverlapsTheLastOne)
{
    ToneScheduler tones(kLead);
    std::vector<std::int16_t> out(20000);
    tones.ToneOn(1000, 100, kTicksPerSecond);  // at sample 512
    tones.ToneLength(50);                      // till 2912
    tones.ToneOff();
    // 10 ms later by the clock, but the first tone's stop is still to come:
    // the second starts where the first ends.
    tones.ToneOn(1000, 110, kTicksPerSecond);
    tones.ToneLength(1);
    tones.ToneOff();
    // 100 ms after the first: 4800 samples after it, by the clock.
    tones.ToneOn(1000, 200, kTicksPerSecond);
    tones.ToneOff();  // no delay made: no sound at all
    tones.ToneOn(1000, 300, kTicksPerSecond);
    tones.ToneLength(1);
    tones.ToneOff();
    tones.Render(out.data(), out.size());
    const auto segments = ToneSegments(out);
    ASSERT_EQ(segments.size(), 2u);  // the first two touch: one run of sound
    EXPECT_EQ(segments[0].start, kLead);
    EXPECT_EQ(segments[0].length, 2400u + 48u);
    EXPECT_EQ(segments[1].start, kLead + 200 * 48);
    EXPECT_EQ(segments[1].length, 48u);
    EXPECT_TRUE(tones.Quiet());
}

// The device has taken its buffers early and the render is ahead of the
// clock: the next tone still starts a lead past what has been rendered, so
// the buffer rendered before its length is told holds none of it, and it
// lasts its length exactly.
TEST(ToneScheduler, ToneOfARunStartsALeadPastARenderAheadOfTheClock)
{
    ToneScheduler tones(kLead);
    std::vector<std::int16_t> out(20000);
    tones.ToneOn(1000, 0, kTicksPerSecond);  // at sample 512
    tones.ToneLength(100);                   // till 5312
    tones.ToneOff();
    tones.Render(out.data(), 5000);
    // 100 ms by the clock: 5312, within a lead of the render at 5000.
    tones.ToneOn(5000, 100, kTicksPerSecond);
    tones.Render(out.data() + 5000, 480);
    tones.ToneLength(1);
    tones.ToneOff();
    tones.Render(out.data() + 5480, out.size() - 5480);
    const auto segments = ToneSegments(out);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].length, 4800u);
    EXPECT_EQ(segments[1].start, 5000 + kLead);
    EXPECT_EQ(segments[1].length, 48u);
    EXPECT_EQ(FirstWrongSample(out, segments[1], 5000), -1);
}

// Renders silence in device-sized buffers until the scheduler says the
// device may close; the samples it took, or 0 if it never did within `limit`.
std::uint64_t SamplesUntilIdle(ToneScheduler& tones, std::uint64_t limit)
{
    std::vector<std::int16_t> buffer(480);
    for (std::uint64_t rendered = 0; rendered < limit; rendered += buffer.size()) {
        if (tones.IdleLongEnoughToClose()) return rendered;
        tones.Render(buffer.data(), buffer.size());
    }
    return tones.IdleLongEnoughToClose() ? limit : 0;
}

TEST(AudioIdle, TheDeviceClosesAfterTwoSecondsOfSilenceAndNotBefore)
{
    ToneScheduler tones(kLead);
    tones.ToneOn(1000, 0, kTicksPerSecond);
    tones.ToneLength(50);  // lead + 2400 samples of tone
    tones.ToneOff();
    const std::uint64_t samples = SamplesUntilIdle(tones, 10 * 48000);
    // Two seconds of silence after the tone's last sample, give or take the
    // buffer that holds its end.
    const std::uint64_t toneEnd = kLead + 2400;
    EXPECT_GE(samples, toneEnd + 2 * 48000 - 480);
    EXPECT_LE(samples, toneEnd + 2 * 48000 + 480);
}

TEST(AudioIdle, NeverWhileAToneSoundsAndEachToneCountsAfresh)
{
    ToneScheduler tones(kLead);
    tones.ToneOn(440, 0, kTicksPerSecond);  // held through a long delay
    tones.ToneLength(5000);
    EXPECT_EQ(SamplesUntilIdle(tones, 4 * 48000), 0u);
    tones.ToneOff();
    ASSERT_NE(SamplesUntilIdle(tones, 10 * 48000), 0u);
    // Idle, then a tone: the device is wanted again at once, before any
    // buffer is rendered, and its silence counts from zero after the tone.
    tones.ToneOn(1000, 20000, kTicksPerSecond);
    EXPECT_FALSE(tones.IdleLongEnoughToClose());
    tones.ToneLength(1);
    tones.ToneOff();
    EXPECT_GE(SamplesUntilIdle(tones, 10 * 48000), 2u * 48000);
}

TEST(AudioIdle, AReopenedDeviceCountsItsSilenceFromItsOpening)
{
    ToneScheduler tones(kLead);
    ASSERT_NE(SamplesUntilIdle(tones, 3 * 48000), 0u);
    tones.RestartIdleCount();
    EXPECT_FALSE(tones.IdleLongEnoughToClose());
    EXPECT_GE(SamplesUntilIdle(tones, 3 * 48000), 2u * 48000);
}

}  // namespace
