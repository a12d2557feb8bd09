#include "hosts/tone_scheduler.h"

#include <algorithm>

std::uint64_t ToneScheduler::StampNow(std::uint64_t nowTicks, std::uint64_t ticksPerSecond)
{
    if (Quiet()) {
        // A new run of tones: tie the sample clock to real time afresh.
        anchorSample_ = std::max(synth_.RenderedSamples() + leadSamples_, lastStamp_);
        anchorTicks_ = nowTicks;
        return anchorSample_;
    }
    const std::uint64_t elapsed = (nowTicks - anchorTicks_) * SpeakerSynth::kSampleRate / ticksPerSecond;
    // Never within one lead of what has been rendered, as at a run's start:
    // a device that takes its buffers a little early runs the render ahead
    // of the clock, and a buffer rendered between the tone's start and its
    // length being told would sound the tone on past its stop.
    return std::max({anchorSample_ + elapsed, lastStamp_, synth_.RenderedSamples() + leadSamples_});
}

void ToneScheduler::Render(std::int16_t* out, std::size_t count)
{
    synth_.Render(out, count);
    quietSamples_ = Quiet() ? quietSamples_ + count : 0;
}

void ToneScheduler::ToneOn(std::uint16_t frequencyHz, std::uint64_t nowTicks, std::uint64_t ticksPerSecond)
{
    quietSamples_ = 0;
    const std::uint64_t stamp = StampNow(nowTicks, ticksPerSecond);
    synth_.Schedule(stamp, frequencyHz);
    sounding_ = true;
    stopScheduled_ = false;
    toneOnStamp_ = lastStamp_ = stamp;
}

void ToneScheduler::ToneLength(std::uint32_t lengthMs)
{
    if (!sounding_) return;
    const std::uint64_t stop = toneOnStamp_ + static_cast<std::uint64_t>(lengthMs) * SpeakerSynth::kSampleRate / 1000;
    // A later length of the same tone moves its stop, while the stop is still to come.
    synth_.ScheduleStop(stop);
    stopScheduled_ = true;
    lastStamp_ = std::max(lastStamp_, stop);
}

void ToneScheduler::ToneOff()
{
    if (!sounding_) return;
    sounding_ = false;
    // No delay was made while it sounded: a tone of no length.
    if (!stopScheduled_) synth_.Schedule(toneOnStamp_, 0);
}
