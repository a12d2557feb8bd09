#pragma once
// The PC speaker as a square wave at 48000 Hz, signed 16-bit, mono. Tone
// changes are scheduled at sample positions and rendered per sample, so a
// tone lasts exactly its span in samples whatever the audio buffer size. An
// event that arrives late is played at once and every later event moves by
// the same amount, so no span is ever cut short or lost.
#include <cstddef>
#include <cstdint>
#include <deque>

class SpeakerSynth {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr std::int16_t kAmplitude = 6000;

    // frequencyHz 0 is silence. Events come in order of their positions.
    void Schedule(std::uint64_t atSample, std::uint16_t frequencyHz);
    // The latest tone's stop: scheduled, or moved if it is still to come.
    void ScheduleStop(std::uint64_t atSample);
    void Render(std::int16_t* out, std::size_t count);

    std::uint64_t RenderedSamples() const { return cursor_; }
    bool Idle() const { return pending_.empty() && frequencyHz_ == 0; }

private:
    struct Event {
        std::uint64_t atSample;
        std::uint16_t frequencyHz;
    };
    std::deque<Event> pending_;
    std::uint64_t cursor_ = 0;
    std::uint64_t lateness_ = 0;
    std::uint16_t frequencyHz_ = 0;
    std::uint32_t phase_ = 0;  // in 1/kSampleRate of a period
};
