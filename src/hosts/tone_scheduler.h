#pragma once
// Tone changes placed on the speaker synth's sample clock, the same for every
// host that renders the speaker itself. A run of tones is tied to real time
// when it starts, one lead ahead of what has been rendered, so its first
// change lands in a buffer not yet handed to the device. A tone's stop is
// placed as soon as its length is told, before the delay that makes it
// waits, so every tone lasts exactly its delays to the sample, however late
// the wait returns. Not thread-safe: the host keeps its audio side out while
// it calls in.
#include <cstddef>
#include <cstdint>

#include "hosts/speaker_synth.h"

class ToneScheduler {
public:
    // An audio device costs CPU even while it plays silence, so a host
    // closes it once this much silence has been rendered in a row, and opens
    // it again with the next tone.
    static constexpr std::uint64_t kIdleCloseSamples = 2 * SpeakerSynth::kSampleRate;

    explicit ToneScheduler(std::uint64_t leadSamples) : leadSamples_(leadSamples) {}

    // nowTicks: the time on a monotonic clock that counts ticksPerSecond.
    void ToneOn(std::uint16_t frequencyHz, std::uint64_t nowTicks, std::uint64_t ticksPerSecond);
    // The sounding tone lasts lengthMs in all from its ToneOn.
    void ToneLength(std::uint32_t lengthMs);
    void ToneOff();

    // Everything scheduled has been rendered and no tone sounds.
    bool Quiet() const { return synth_.Idle() && !sounding_; }
    void Render(std::int16_t* out, std::size_t count);
    // The device has rendered kIdleCloseSamples in a row with nothing to
    // play, and no tone has come since: time to close it.
    bool IdleLongEnoughToClose() const { return quietSamples_ >= kIdleCloseSamples; }
    // A device (re)opened: its silence is counted from now.
    void RestartIdleCount() { quietSamples_ = 0; }

private:
    std::uint64_t StampNow(std::uint64_t nowTicks, std::uint64_t ticksPerSecond);

    const std::uint64_t leadSamples_;
    SpeakerSynth synth_;
    bool sounding_ = false;
    bool stopScheduled_ = false;
    std::uint64_t toneOnStamp_ = 0;
    std::uint64_t lastStamp_ = 0;
    std::uint64_t anchorSample_ = 0;
    std::uint64_t anchorTicks_ = 0;
    std::uint64_t quietSamples_ = 0;  // rendered in a row while quiet
};
