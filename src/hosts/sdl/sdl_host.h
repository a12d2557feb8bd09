#pragma once
// The desktop host: one SDL2 window, the keyboard as a PC byte stream, and a
// PC speaker (SdlSpeaker). It waits in the event wait, so an idle program costs no
// CPU, and shows the latest frame whenever the program waits or the window
// needs repainting.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "pc/host.h"
#include "hosts/draw_rect.h"
#include "hosts/key_queue.h"
#include "hosts/pointer.h"
#include "hosts/row_painter.h"
#include "hosts/window_record.h"
#include "hosts/command_line.h"
#include "hosts/sdl/key_translation.h"
#include "hosts/sdl/sdl_speaker.h"
#include "hosts/sdl/x11/x11_picture.h"

class SdlHost : public Host {
public:
    // windowRecordPath: where the window's last place is kept between runs
    // (empty: nowhere, the window always opens in the usual place).
    explicit SdlHost(const HostOptions& options = {}, std::string windowRecordPath = {})
        : options_(options), windowRecordPath_(std::move(windowRecordPath))
    {
    }
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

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
    bool OpenWindow(ScreenMode& best);
    void HandleEvent(const SDL_Event& event);
    bool HandlePointerEvent(const SDL_Event& event);  // false: not a pointer event
    // Where and how the picture goes in a window (or screen) of that size.
    PicturePlace Place(int areaW, int areaH) const;
    std::optional<PicturePoint> PictureAtWindow(int x, int y) const;
    std::optional<PicturePoint> PictureAtWindow(int x, int y, int windowW, int windowH) const;
    // A press is mapped through the window's size when it happened. SDL
    // reads every X event waiting when it pumps and sizes the window as it
    // goes, so a resize queued behind a click is in force before the click
    // is handled: the size is noted as each press joins SDL's queue.
    static int NotePressSize(void* self, SDL_Event* event);
    void WindowSizeAtPress(const SDL_Event& event, int& w, int& h);
    void ShowPointerShapeAt(int x, int y);
    bool FindWayToShow();
    // Maps the window, and moves it where it was recorded where a window
    // manager's frame has put it elsewhere.
    void ShowWindow();
    void FinishAfterFirstFrame();
    // Whole: the window lost its pixels (an expose, a resize, full screen).
    void Repaint(RowPainter::Scope scope);
    // All: before a whole paint at the window's present size. ExceptResizes:
    // for a picture already in the window, which a later size is not.
    enum class QueuedRepaints { All, ExceptResizes };
    void TakeQueuedRepaintRequests(QueuedRepaints which);
    // On X11 the first present maps the window; full screen, and elsewhere,
    // the window is shown as the screen opens.
    bool ShowsWithFirstFrame() const { return x11Picture_ != nullptr && !options_.fullscreen; }
    void SetFullscreen(bool on);
    void SetWindowIcon();

    const HostOptions options_;
    const std::string windowRecordPath_;
    SDL_Window* window_ = nullptr;
    SDL_Rect windowedRect_{};  // where the window was before full screen: for a bare X server and the record
    const Framebuffer* shownFrame_ = nullptr;  // the graphics layer's, for repaints
    const Palette* shownPalette_ = nullptr;
    std::unique_ptr<X11Picture> x11Picture_;  // on X11: the picture through Xlib, and no window surface
    SDL_Surface* picture_ = nullptr;          // elsewhere, only for unusual window surface formats
    RowPainter painter_;                      // keeps the picture painted in the window
    const SDL_Surface* blitTarget_ = nullptr;  // the window surface picture_ was last put into
    SDL_Cursor* handCursor_ = nullptr;  // over the places a press acts on
    bool handShown_ = false;
    bool fullscreen_ = false;
    bool firstFrameShown_ = false;
    std::optional<WindowPlace> recordedPlace_;  // where the window last closed, still on a screen
    bool colormapInstalled_ = false;  // before the first frame, on a display of 256 colours or fewer
    KeyQueue keys_;
    struct PressSize {
        Uint32 type, timestamp;
        int w, h;
    };
    std::mutex pressSizesMutex_;  // SDL's other threads add events too
    std::deque<PressSize> pressSizes_;  // the presses in SDL's queue, in order

    std::optional<SdlSpeaker> speaker_;  // none with --mute, and once the screen is closed
};
