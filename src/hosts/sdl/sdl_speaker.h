#pragma once
// The desktop's PC speaker on an SDL audio device: the square-wave synth
// rendered per sample, 48 kHz mono, by SDL's audio thread, with tone changes
// placed on the sample clock by the shared tone scheduler, so every tone is
// exactly as long as its delays. The device opens with the first tone and
// closes again after a while of silence, so an idle program keeps no audio
// thread busy. With no audio device a tone is silent, and a later tone, a
// second or more after the last attempt, tries to open one again: a headset
// that appears while the program runs is heard from then on. The same shape
// as the Windows host's WaveSpeaker.
#include <SDL.h>

#include <cstdint>
#include <functional>

#include "hosts/tone_scheduler.h"

class SdlSpeaker {
public:
    static constexpr int kBufferSamples = 512;
    // After a device failed to open, or went away, the next attempt waits this long.
    static constexpr std::uint64_t kRetryIntervalMs = 1000;
    // Sees every buffer as it goes to the device, on the audio thread.
    using Tap = std::function<void(const std::int16_t* samples, std::size_t count)>;
    // Opens a device for `want` (its callback and userdata filled in); 0 when
    // there is none. By default SDL_OpenAudioDevice on the default output,
    // after starting SDL's audio subsystem where it has not started yet.
    using Opener = std::function<SDL_AudioDeviceID(const SDL_AudioSpec& want)>;

    explicit SdlSpeaker(Tap tap = {}, Opener open = {});
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void ToneOn(std::uint16_t frequencyHz);  // only while no tone sounds
    void ToneLength(std::uint32_t lengthMs);  // the sounding tone's whole length from its ToneOn
    void ToneOff();
    // Once the device has been silent for a while it is closed, and SDL's
    // audio subsystem stopped with it, so waiting costs nothing; the next
    // tone starts both again (a few milliseconds). The subsystem's device
    // watch is a thread SDL runs at the lowest priority: where it lives, a
    // busy machine gets round to ending it, and so the process, only a
    // second or more after a signal.
    void CloseDeviceIfSilent();
    // SDL says an audio device went away: if it was ours, it is closed, and
    // a later tone tries for another.
    void DeviceRemoved(SDL_AudioDeviceID device);
    // Stops the device at once and SDL's audio subsystem with it.
    void Close();

    // Whether a device is open, so the host's event wait wakes now and then
    // to close it once it is silent.
    bool DeviceOpen() const { return device_ != 0; }
    // False while there is no device: the last attempt to open one failed,
    // or it went away; tones are silent until a later one opens it.
    bool Available() const { return available_; }
    // Whether everything scheduled has been rendered and the speaker is quiet.
    bool Quiet();

private:
    bool EnsureOpen();
    void CloseDevice();
    static void Render(void* self, Uint8* stream, int bytes);

    Tap tap_;
    Opener open_;
    SDL_AudioDeviceID device_ = 0;  // open only while tones play and a little after
    bool available_ = true;
    Uint64 lastFailureTicks_ = 0;  // when an attempt last failed or the device went
    // Tones one audio buffer ahead of what has been rendered; shared with
    // the audio thread: lock the device.
    ToneScheduler tones_{kBufferSamples};
};
