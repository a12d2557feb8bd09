#pragma once
// The host in a web page: the frame on a <canvas> through the palette, keys
// from the page's keyboard events as the PC byte stream, tones as a Web Audio
// square wave. ReadKeyByte and DelayMs block as everywhere else: ASYNCIFY
// turns them into awaits on a promise, so a waiting page costs no CPU.
#include <cstdint>
#include <vector>

#include "platform/host.h"

class WebHost : public Host {
public:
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
    std::vector<std::uint32_t> rgba_;  // the canvas's bytes: R, G, B, A
    std::uint32_t toneLengthMs_ = 0;
};
