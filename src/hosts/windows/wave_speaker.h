#pragma once
// The PC speaker on waveOut: the square-wave synth rendered per sample, 48 kHz
// mono, into a ring of buffers by a thread of its own. Tone changes are
// stamped on a sample clock tied to the performance counter, and a tone's
// stop is scheduled as soon as its length is told, before the delay that
// makes it waits, so every tone is exactly as long as its delays to the
// sample whatever the scheduling jitter. The device opens with the first
// tone and closes again after a while of silence, so an idle program keeps
// no audio thread busy. With no audio device a tone is silent, and a later
// tone, a second or more after the last attempt, tries to open one again: a
// headset plugged in while the program runs is heard from then on.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "hosts/tone_scheduler.h"

class WaveSpeaker {
public:
    static constexpr int kBufferSamples = 480;  // 10 ms
    // 80 ms queued ahead of what is heard: a busy machine holds the audio
    // thread (and, under Wine, the threads that pass its buffers on) back
    // for tens of milliseconds at a time, and with 40 ms a long tone broke
    // into pieces there. Each buffer more is 10 ms more from a key to its tone.
    static constexpr int kBufferCount = 8;
    // Sees every buffer as it goes to the device, on the audio thread.
    using Tap = std::function<void(const std::int16_t* samples, std::size_t count)>;
    // Opens the device that signals doneEvent for each buffer played; by
    // default waveOutOpen on the wave mapper.
    using Opener = std::function<MMRESULT(HWAVEOUT* device, const WAVEFORMATEX& format, HANDLE doneEvent)>;
    // After a device failed to open, or went away, the next attempt waits this long.
    static constexpr std::uint64_t kRetryIntervalMs = 1000;

    explicit WaveSpeaker(Tap tap = {}, Opener open = {});
    ~WaveSpeaker();
    WaveSpeaker(const WaveSpeaker&) = delete;
    WaveSpeaker& operator=(const WaveSpeaker&) = delete;

    void ToneOn(std::uint16_t frequencyHz);  // only while no tone sounds
    void ToneLength(std::uint32_t lengthMs);  // the sounding tone's whole length from its ToneOn
    void ToneOff();
    // Stops the device at once, cutting what is still queued.
    void Close();
    // Whether everything scheduled has been rendered and the speaker is quiet.
    bool Quiet();
    // False while there is no device: the last attempt to open one failed,
    // or the device went away; tones are silent until a later one opens it.
    bool Available();

private:
    bool EnsureRunning();
    bool RetryDue(std::uint64_t nowTicks) const;
    void MarkUnavailable();  // with lock_ held
    static DWORD WINAPI ThreadMain(void* self);
    void RenderLoop();

    Tap tap_;
    Opener open_;
    CRITICAL_SECTION lock_;  // guards tones_ and the state below
    // Tones one buffer ahead of what has been rendered.
    ToneScheduler tones_{kBufferSamples};
    bool available_ = true;  // guarded by lock_ too: the audio thread clears it when the device goes
    std::uint64_t unavailableSinceTicks_ = 0;  // when available_ was last cleared
    HANDLE thread_ = nullptr;
    HANDLE bufferDone_ = nullptr;  // signalled by waveOut, and to stop the thread
    HWAVEOUT device_ = nullptr;
    std::array<WAVEHDR, kBufferCount> headers_{};
    std::array<std::vector<std::int16_t>, kBufferCount> buffers_;
    bool running_ = false;  // the thread renders; cleared by the thread when it stops
    bool stopRequested_ = false;

    LARGE_INTEGER ticksPerSecond_{};
};
