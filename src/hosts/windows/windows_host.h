#pragma once
// The Windows host: one window on the plain Windows API, the framebuffer
// scaled by the hosts' shared scaler into a 32-bit DIB, the keyboard as the PC byte
// stream through the shared key table, and the speaker on waveOut. Waiting
// for a key or a delay happens in the message wait, so an idle program
// costs no CPU.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/host.h"
#include "hosts/command_line.h"
#include "hosts/draw_rect.h"
#include "hosts/key_queue.h"
#include "hosts/pointer.h"
#include "hosts/row_painter.h"
#include "hosts/windows/wave_speaker.h"

class WindowsHost : public Host {
public:
    // The desktop program's options, read from the .exe's command line;
    // windowRecordPath: where the window's last place is kept between runs
    // (empty: nowhere, the window always opens in the usual place).
    explicit WindowsHost(const HostOptions& options = {}, std::wstring windowRecordPath = {})
        : options_(options), windowRecordPath_(std::move(windowRecordPath))
    {
    }
    ~WindowsHost() override;
    WindowsHost(const WindowsHost&) = delete;
    WindowsHost& operator=(const WindowsHost&) = delete;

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
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void HandleKeyDown(WPARAM wParam, LPARAM lParam, bool systemKey);
    // Where and how the picture goes in the client area.
    PicturePlace Place() const;
    std::optional<PicturePoint> PictureAtClient(POINT client) const;
    void PressAt(POINT client);
    bool ShowPointerShape();  // true: the hand is shown
    void PumpMessages();
    // Whole: the window lost what it showed (WM_PAINT).
    void Paint(HDC dc, RowPainter::Scope scope);
    void ToggleFullscreen();

    const HostOptions options_;
    const std::wstring windowRecordPath_;
    RECT normalRect_{};  // the window's outer rectangle when last neither full screen, maximised nor minimised
    HWND window_ = nullptr;
    HANDLE delayTimer_ = nullptr;
    bool timerPeriodSet_ = false;
    const Framebuffer* shownFrame_ = nullptr;  // the graphics layer's, for repaints
    const Palette* shownPalette_ = nullptr;
    std::vector<std::uint32_t> windowPixels_;  // the client area as painted
    RowPainter painter_;                       // keeps the picture painted in windowPixels_
    bool fullscreen_ = false;
    RECT fullscreenRect_{};
    WINDOWPLACEMENT windowedPlacement_{};
    KeyQueue keys_;
    WaveSpeaker speaker_;
};
