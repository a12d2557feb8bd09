#include "hosts/speaker_synth.h"

void SpeakerSynth::Schedule(std::uint64_t atSample, std::uint16_t frequencyHz)
{
    pending_.push_back({atSample, frequencyHz});
}

// Only the latest tone's stop moves. Once that stop has played, a later one
// finds nothing to stop: a tone cannot be lengthened after it has ended.
void SpeakerSynth::ScheduleStop(std::uint64_t atSample)
{
    if (!pending_.empty() && pending_.back().frequencyHz == 0) {
        pending_.back().atSample = atSample;
        return;
    }
    pending_.push_back({atSample, 0});
}

void SpeakerSynth::Render(std::int16_t* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, ++cursor_) {
        while (!pending_.empty() && pending_.front().atSample + lateness_ <= cursor_) {
            const Event event = pending_.front();
            pending_.pop_front();
            if (event.atSample + lateness_ < cursor_) lateness_ = cursor_ - event.atSample;
            frequencyHz_ = event.frequencyHz;
            phase_ = 0;  // each tone starts on a rising edge
        }
        if (frequencyHz_ == 0) {
            out[i] = 0;
            continue;
        }
        out[i] = phase_ < kSampleRate / 2 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
        phase_ = (phase_ + frequencyHz_) % kSampleRate;
    }
    // Silent with nothing to come: the next run of tones is stamped afresh,
    // so the delay a late event caused is not carried into it.
    if (Idle()) lateness_ = 0;
}
