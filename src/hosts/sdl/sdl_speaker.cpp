/*
 * Each tone call, made on the host's side, changes the tone scheduler under the device lock,
 * because Render reads the same scheduler on SDL's audio thread. ToneOn alone opens a device; the
 * other calls do nothing while device_ is 0. Closing sets device_ back to 0, so the next ToneOn
 * goes through EnsureOpen again.
 */
#include "hosts/sdl/sdl_speaker.h"

#include "hosts/posix/quiet_stderr.h"

namespace {

SDL_AudioDeviceID OpenDefaultOutput(const SDL_AudioSpec& want)
{
    // Some libraries SDL loads complain on stderr about a missing sound card.
    const QuietStderr quiet;
    // SDL counts subsystem starts, so it is started only when not already running; extra starts
    // would outnumber the single quit made on closing.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec have{};
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // no changes allowed: we render 48 kHz mono
}

}  // namespace

SdlSpeaker::SdlSpeaker(Tap tap, Opener open)
    : tap_(std::move(tap)), open_(open ? std::move(open) : OpenDefaultOutput)
{
}

SdlSpeaker::~SdlSpeaker() { Close(); }

bool SdlSpeaker::EnsureOpen()
{
    if (device_ != 0) return true;
    // Without a device, trying for one on every tone would cost each click a
    // failed open; once a second is soon enough to notice one.
    const Uint64 now = SDL_GetPerformanceCounter();
    // With a counter of 1,000,000 ticks a second the wait is 1,000,000 ticks: a tone 400,000 ticks
    // after a failure returns here. available_ starts true, so the first tone tries at once.
    if (!available_ && now - lastFailureTicks_ < SDL_GetPerformanceFrequency() * kRetryIntervalMs / 1000) return false;
    SDL_AudioSpec want{};
    want.freq = SpeakerSynth::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SdlSpeaker::Render;
    want.userdata = this;
    device_ = open_(want);
    if (device_ == 0) {
        available_ = false;
        lastFailureTicks_ = SDL_GetPerformanceCounter();
        return false;
    }
    available_ = true;
    // SDL opens a device paused, so the callback is not running yet and the scheduler needs no
    // lock here.
    tones_.RestartIdleCount();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSpeaker::Render(void* self, Uint8* stream, int bytes)
{
    auto* speaker = static_cast<SdlSpeaker*>(self);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    // Two bytes a sample, one channel: a full buffer of 1024 bytes is 512 samples.
    const auto count = static_cast<std::size_t>(bytes) / 2;
    speaker->tones_.Render(samples, count);
    // SDL holds the device lock during its callback, so a slow tap delays both the sound and any
    // tone call waiting for that lock.
    if (speaker->tap_) speaker->tap_(samples, count);
}

void SdlSpeaker::ToneOn(std::uint16_t frequencyHz)
{
    if (!EnsureOpen()) return;
    SDL_LockAudioDevice(device_);
    tones_.ToneOn(frequencyHz, SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency());
    SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::ToneLength(std::uint32_t lengthMs)
{
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    tones_.ToneLength(lengthMs);
    SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::ToneOff()
{
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    tones_.ToneOff();
    SDL_UnlockAudioDevice(device_);
}

bool SdlSpeaker::Quiet()
{
    if (device_ == 0) return true;
    SDL_LockAudioDevice(device_);
    const bool quiet = tones_.Quiet();
    SDL_UnlockAudioDevice(device_);
    return quiet;
}

void SdlSpeaker::CloseDeviceIfSilent()
{
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    const bool idle = tones_.IdleLongEnoughToClose();
    // Unlocked before closing: SDL waits for the audio thread to end, and that thread may itself
    // be waiting for the lock.
    SDL_UnlockAudioDevice(device_);
    if (!idle) return;
    CloseDevice();
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::DeviceRemoved(SDL_AudioDeviceID device)
{
    if (device == 0 || device != device_) return;
    // A tone still sounding ends, so the next one starts as a tone should.
    SDL_LockAudioDevice(device_);
    tones_.ToneOff();
    SDL_UnlockAudioDevice(device_);
    CloseDevice();
    available_ = false;
    lastFailureTicks_ = SDL_GetPerformanceCounter();
}

void SdlSpeaker::CloseDevice()
{
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlSpeaker::Close()
{
    CloseDevice();
    // The destructor calls Close again after an explicit one, so the subsystem is quit only if it
    // still runs.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
