#pragma once
// The host for tests: a scripted key-byte stream, a virtual clock, tones
// recorded as (frequency, duration), and every frame the program shows while
// it waits for a key. The script may hold pointer presses among its bytes;
// they go through the same key queue as on every host. When the script runs
// out it acts like a closed window, by the rule of every host's key queue:
// every further key byte is Esc.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hosts/key_queue.h"
#include "hosts/pointer.h"
#include "pc/host.h"

struct Tone {
    std::uint16_t frequencyHz;
    std::uint32_t durationMs;
    bool operator==(const Tone&) const = default;
};

// One step of a script: a key byte, a pointer press at a picture point, or
// a press on one of the page's controls.
struct ScriptStep {
    bool press = false;
    std::uint8_t byte = 0;
    PicturePoint point{};
    bool control = false;
    ControlPress controlPress{};
};

struct ShownFrame {
    Framebuffer frame;
    Palette palette;
};

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(std::vector<std::uint8_t> keys = {}, ScreenMode mode = kVgaMode);
    // A script of key bytes and pointer presses.
    static HeadlessHost WithScript(std::vector<ScriptStep> script, ScreenMode mode = kVgaMode);

    // Options, set before the run.
    bool hasDisplay = true;
    bool keepFrames = true;         // keep a copy of every frame shown at a key wait
    bool keepLastPresented = true;  // keep a copy of the latest frame presented
    std::function<void(std::size_t keysRead)> onKeyWait;  // called at every key wait, before the byte is taken

    // What the run did.
    std::vector<ShownFrame> framesAtKeyWaits;
    ShownFrame lastPresented;
    std::vector<Tone> tones;  // each as long as the delays made while it sounded
    std::vector<std::string> consoleLines;
    std::vector<std::string> serviceCalls;  // "ToneOn 1000", "DelayMs 1", "ToneOff", "ReadKeyByte"
    std::uint64_t clockMs = 0;
    std::size_t keysRead = 0;
    std::size_t keysReadAfterScript = 0;  // the Esc bytes given once the script ran out
    bool keepBytesRead = false;           // keep every byte the program read, presses' bytes included
    std::vector<std::uint8_t> bytesRead;
    bool screenOpen = false;
    bool recordServiceCalls = false;

    bool OpenScreen(ScreenMode& best) override;
    void Present(const Framebuffer& frame, const Palette& palette) override;
    std::uint8_t ReadKeyByte() override;
    void ToneOn(std::uint16_t frequencyHz) override;
    void ToneLength(std::uint32_t lengthMs) override;
    void ToneOff() override;
    void DelayMs(std::uint16_t delayMs) override;
    void CloseScreen() override;
    void WriteConsoleLine(std::string_view utf8) override;

private:
    std::vector<ScriptStep> script_;
    std::size_t nextStep_ = 0;
    KeyQueue queue_;
    ScreenMode mode_;
    std::uint16_t toneFrequencyHz_ = 0;
    std::uint32_t toneLengthMs_ = 0;
};
