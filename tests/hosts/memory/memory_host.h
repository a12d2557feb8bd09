#pragma once
// A host as a new platform would write it (a framebuffer console, a kiosk's
// panel): one folder, and everything else from the shared host support. Its
// screen is an 800x600 block of 32-bit pixels in memory, its keyboard a
// call from any thread, its speaker the shared tone scheduler rendered on a
// sample clock that delays and key waits advance, and its lifetime the shared watch's:
// a signal asks it to close as its window's close button would.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "hosts/command_line.h"
#include "hosts/draw_rect.h"
#include "hosts/key_queue.h"
#include "hosts/pc_keyboard.h"
#include "hosts/row_painter.h"
#include "hosts/tone_scheduler.h"
#include "pc/host.h"

class MemoryHost : public Host {
public:
    static constexpr int kScreenWidth = 800, kScreenHeight = 600;

    explicit MemoryHost(const HostOptions& options) : options_(options) {}

    // From any thread: a key typed; the close request a signal makes.
    void Type(PcKey key, PcModifiers modifiers = {});
    void AskToClose();
    // Waits until the program waits for a key with none left to read, then
    // gives the screen as it stands.
    std::vector<std::uint32_t> ScreenAtKeyWait();
    // Where and how the picture sits on the screen.
    PicturePlace Place() const;
    // What the speaker rendered; read once the run has ended.
    const std::vector<std::int16_t>& Sound() const { return sound_; }

    bool OpenScreen(ScreenMode& best) override;
    void Present(const Framebuffer& frame, const Palette& palette) override;
    std::uint8_t ReadKeyByte() override;
    void ToneOn(std::uint16_t frequencyHz) override;
    void ToneLength(std::uint32_t lengthMs) override;
    void ToneOff() override;
    void DelayMs(std::uint16_t delayMs) override;
    void CloseScreen() override;
    void WriteConsoleLine(std::string_view) override {}

private:
    void RenderSound(std::size_t samples);

    const HostOptions options_;
    std::mutex mutex_;  // guards the keys, the screen and the wait below
    std::condition_variable changed_;
    KeyQueue keys_;
    bool waitingForKey_ = false;
    std::vector<std::uint32_t> screen_ = std::vector<std::uint32_t>(kScreenWidth * kScreenHeight);
    RowPainter painter_;
    // The speaker, on the program's thread only: a sample clock delays advance.
    static constexpr std::uint64_t kLeadSamples = 480;
    static constexpr std::size_t kSamplesAKeyWait = SpeakerSynth::kSampleRate / 10;  // as if the user took 0.1 s
    ToneScheduler tones_{kLeadSamples};
    std::vector<std::int16_t> sound_;
};
