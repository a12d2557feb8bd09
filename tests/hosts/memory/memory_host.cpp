/*
 * Runs the program on a screen and a sound track held in memory. Type and AskToClose queue keys
 * under the mutex and wake ReadKeyByte, while ScreenAtKeyWait blocks its caller until the program
 * has read them all and waits again. Sound follows no clock: samples are appended as delays, key
 * waits and closing call for them.
 */
#include "memory_host.h"

#include "hosts/picture_scaler.h"
#include "hosts/posix/lifetime_watch.h"

void MemoryHost::Type(PcKey key, PcModifiers modifiers)
{
    const std::lock_guard lock(mutex_);
    keys_.Press(BytesForKey(key, modifiers), false);
    changed_.notify_all();
}

void MemoryHost::AskToClose()
{
    const std::lock_guard lock(mutex_);
    keys_.Close();
    changed_.notify_all();
}

std::vector<std::uint32_t> MemoryHost::ScreenAtKeyWait()
{
    std::unique_lock lock(mutex_);
    // Both conditions are needed: just after Type the flag is still set from the previous wait,
    // and only the filled queue shows that the program has yet to respond.
    changed_.wait(lock, [this] { return waitingForKey_ && !keys_.Ready(); });
    return screen_;
}

PicturePlace MemoryHost::Place() const { return PlacePicture(kScreenWidth, kScreenHeight, options_.scaling); }

bool MemoryHost::OpenScreen(ScreenMode& best)
{
    best = options_.ega ? kEgaMode : kVgaMode;
    LifetimeWindowShown();  // from now on a signal asks for the orderly end
    return true;
}

void MemoryHost::Present(const Framebuffer& frame, const Palette& palette)
{
    const std::lock_guard lock(mutex_);
    painter_.Paint(&frame, &palette, Place(), {screen_.data(), kScreenWidth, kScreenHeight, kScreenWidth * 4},
                   RowPainter::Scope::ChangedRows);
}

std::uint8_t MemoryHost::ReadKeyByte()
{
    std::unique_lock lock(mutex_);
    // Noted before the wait, because afterwards a key is there in either case.
    const bool waits = !keys_.Ready();
    waitingForKey_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return keys_.Ready(); });
    waitingForKey_ = false;
    const std::uint8_t byte = keys_.Pop();
    lock.unlock();
    // The speaker plays on while the program waits for a key.
    if (waits) RenderSound(kSamplesAKeyWait);
    return byte;
}

void MemoryHost::RenderSound(std::size_t samples)
{
    const std::size_t start = sound_.size();
    sound_.resize(start + samples);
    tones_.Render(sound_.data() + start, samples);
}

void MemoryHost::ToneOn(std::uint16_t frequencyHz)
{
    // The length of the track so far serves as the present time, in samples.
    if (!options_.mute) tones_.ToneOn(frequencyHz, sound_.size(), SpeakerSynth::kSampleRate);
}
void MemoryHost::ToneLength(std::uint32_t lengthMs) { tones_.ToneLength(lengthMs); }
void MemoryHost::ToneOff() { tones_.ToneOff(); }
// Multiplying before dividing loses less than one sample: 1 ms at 44100 Hz would give 44.
void MemoryHost::DelayMs(std::uint16_t delayMs) { RenderSound(std::size_t{delayMs} * SpeakerSynth::kSampleRate / 1000); }

void MemoryHost::CloseScreen()
{
    // The speaker plays out what it was given, as a device would.
    while (!tones_.Quiet()) RenderSound(kLeadSamples);
    RenderSound(kLeadSamples);
    LifetimeWindowClosing();
    const std::lock_guard lock(mutex_);
    painter_.Forget();
}
