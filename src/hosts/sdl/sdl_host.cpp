#include "hosts/sdl/sdl_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "hosts/draw_rect.h"
#include "hosts/picture_point.h"
#include "hosts/picture_scaler.h"
#include "hosts/posix/lifetime_watch.h"
#include "hosts/posix/quiet_stderr.h"
#include "hosts/sdl/window_icon.h"
#include "hosts/sdl/window_memory.h"
#include "hosts/sdl/x11/x11_picture.h"
#include "hosts/sdl/x11/x11_window.h"
#include "hosts/window_size.h"
#include "hosts/window_title.h"

namespace {

// While the audio device is open the event wait wakes this often, to close
// the device once the tone scheduler says it has been silent long enough.
constexpr Uint32 kAudioPollMs = 20;

constexpr int kDisplayTries = 3;
constexpr Uint32 kDisplayRetryMs = 50;

}  // namespace

SdlHost::~SdlHost() { CloseScreen(); }

bool SdlHost::OpenScreen(ScreenMode& best)
{
#ifdef __linux__
    // Linux lets a timed wait run up to 50 us late by default, on top of the
    // wait itself; the program's delays are of a millisecond (a move's
    // tone), so the waits of this thread are asked to end on time.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    const bool open = OpenWindow(best);
    // From now on SIGINT and SIGTERM close the window; with no window, they
    // end the program at once.
    if (open) LifetimeWindowShown();
    else LifetimeWindowClosing();
    return open;
}

bool SdlHost::OpenWindow(ScreenMode& best)
{
    // SDL_Quit forgets every hint, and each try below after the first
    // comes after one: the hints are set again for every try. (A second try
    // without them made the window surface through OpenGL: the window made
    // again with another visual and colormap, and the GL stack loaded.)
    const char* signalsHint = SDL_GetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
    const std::string noSignalHandlers = signalsHint != nullptr ? signalsHint : "";
    const auto setHints = [&noSignalHandlers] {
        // A 640x480 picture needs no GPU: where it goes through SDL's window
        // surface (off X11), a plain one, with the GL stack kept out of the
        // process.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!noSignalHandlers.empty()) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, noSignalHandlers.c_str());
    };
    // SDL falls back to its offscreen driver when no display answers; a
    // picture nobody can see is no display for us, unless asked for by name.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverRequested = requested != nullptr && *requested != '\0';
    if (!driverRequested && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) return false;
    // A busy X server now and then refuses a connection (XOpenDisplay fails,
    // about one try in 400 with every core loaded, and SDL falls back to its
    // offscreen driver), so a named display gets a few tries before it
    // counts as none.
    InstallX11ErrorFilter();
    for (int attempt = 1;; ++attempt) {
        setHints();
        {
            const QuietStderr quiet;
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool offscreen = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (driverRequested || !offscreen) break;
        SDL_Quit();
        if (attempt == kDisplayTries) return false;
        SDL_Delay(kDisplayRetryMs);
    }

    // The screen less its panels. The window's frame is not known before the
    // window exists: the window manager adds it around the client area.
    SDL_Rect usable{0, 0, kShownWidth, kShownHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kShownWidth, kShownHeight};
    const WindowSize area{usable.w, usable.h};
    const int scale = options_.scale > 0 ? options_.scale : StartingScale(area);
    // Where the window last closed, if a display still shows that place; a
    // --scale given keeps the place and sets the size.
    std::optional<WindowSize> askedSize;
    if (options_.scale > 0) askedSize = WindowSize{kShownWidth * scale, kShownHeight * scale};
    recordedPlace_ = RecordedWindowPlace(windowRecordPath_, askedSize);
    // Both modes fill the same 4:3 window: 350 EGA rows take the height of 480.
    const WindowPlace place = recordedPlace_.value_or(WindowPlace{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                            kShownWidth * scale, kShownHeight * scale});
    window_ = SDL_CreateWindow(kWindowTitle, place.x, place.y, place.width, place.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        SDL_Quit();
        return false;
    }
    if (!FindWayToShow()) {
        // No way to show the picture in this window: as good as no display.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
        return false;
    }
    // Below 1x the picture's text breaks up: no smaller, unless the screen is.
    const WindowSize smallest = SmallestClientArea(area);
    X11Window x11(window_);
    if (!x11.SetMinimumSize(smallest.width, smallest.height)) SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
    SetWindowIcon();
    SDL_AddEventWatch(&SdlHost::NotePressSize, this);
    // On X11 the window appears with its first frame, which its background
    // holds by then; full screen changes the window's size as it appears,
    // and so is shown at once, as a window is elsewhere.
    if (!ShowsWithFirstFrame()) ShowWindow();
    if (options_.fullscreen) SetFullscreen(true);
    // Keys come from key presses alone; no input method in between.
    SDL_StopTextInput();
    // No audio device at all with --mute: nothing is written anywhere. SDL's
    // audio starts with the first tone, not on the way to the first frame.
    if (!options_.mute) speaker_.emplace();
    // As an EGA adapter, whose best mode is 640x350.
    best = options_.ega ? kEgaMode : kVgaMode;
    return true;
}

void SdlHost::ShowWindow()
{
    SDL_ShowWindow(window_);
    if (recordedPlace_ && X11Window(window_).WindowManagerRuns()) {
        // SDL gives a window's place less its frame's borders, but a new
        // window goes where its frame puts it: moved once the borders are
        // known (the window manager says so as it shows the window), it
        // opens where it closed rather than a frame lower each time. With
        // no window manager there is no frame, and the window is already
        // there: the events and the move, ten round trips to the X server,
        // wait until after the first frame as they do for any window.
        SDL_PumpEvents();
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        if (x != recordedPlace_->x || y != recordedPlace_->y) {
            SDL_SetWindowPosition(window_, recordedPlace_->x, recordedPlace_->y);
        }
    }
}

void SdlHost::SetWindowIcon()
{
    if (kWindowIcon.width <= 0) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(kWindowIcon.rgba), kWindowIcon.width,
                                                           kWindowIcon.height, 32, kWindowIcon.width * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

void SdlHost::SetFullscreen(bool on)
{
    if (on == fullscreen_) return;
    X11Window x11(window_);
    // A bare X server (a kiosk, no window manager) leaves the window as it is
    // while SDL takes it for full screen; we move it ourselves, so the window
    // and the picture drawn into it have the same size.
    const bool bareX = x11.OnX11() && !x11.WindowManagerRuns();
    if (on) {
        SDL_GetWindowPosition(window_, &windowedRect_.x, &windowedRect_.y);
        SDL_GetWindowSize(window_, &windowedRect_.w, &windowedRect_.h);
    }
    fullscreen_ = on;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (bareX) {
        SDL_Rect bounds;
        if (!on) {
            x11.MoveResize(windowedRect_);
        } else if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0) {
            x11.MoveResize(bounds);
        }
    }
}

void SdlHost::Present(const Framebuffer& frame, const Palette& palette)
{
    // Both stay valid until CloseScreen (host.h), so a repaint on an expose
    // can go back to them without a copy.
    shownFrame_ = &frame;
    shownPalette_ = &palette;
    if (firstFrameShown_) {
        Repaint(RowPainter::Scope::ChangedRows);
        return;
    }
    firstFrameShown_ = true;
    if (ShowsWithFirstFrame()) {
        // The picture is in the window the moment the window is mapped, not
        // a paint after it.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const PicturePlace place = Place(w, h);
        painter_.RowsToShow(&frame, &palette, place, w, h, RowPainter::Scope::Whole);
        const bool asked = x11Picture_->PaintIntoBackground(frame, palette, place, w, h);
        ShowWindow();
        // The window's showing, and the exposes read so far (all from before
        // the background goes), asked for what it shows already; a resize
        // since the paint did not.
        const bool shown = asked && x11Picture_->BackgroundShown();
        if (shown) TakeQueuedRepaintRequests(QueuedRepaints::ExceptResizes);
        x11Picture_->DropBackground();
        if (!shown) Repaint(RowPainter::Scope::Whole);
    } else {
        Repaint(RowPainter::Scope::Whole);
    }
    FinishAfterFirstFrame();
}

void SdlHost::FinishAfterFirstFrame()
{
    // What the window can do without until the picture is up, each a round
    // trip to the X server or more: the legacy title, the hand pointer (a
    // cursor theme read from disk), and on a display of more than 256
    // colours, where the default map shows a window's pixels nearly as its
    // own does, its colormap installed.
    X11Window(window_).SetLegacyTitle(kWindowTitle);
    handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);  // none: the arrow stays everywhere
    if (!colormapInstalled_) InstallColormapWhereNoWindowManager(window_);
}

void SdlHost::TakeQueuedRepaintRequests(QueuedRepaints which)
{
    // Every request to repaint that is queued now came before the whole
    // paint that follows, and that paint answers it: taken off the queues, a
    // burst of exposes costs one paint (the window's showing and the expose
    // of its mapping, say, or a window dragged across it) rather than one
    // each. SDL's events are not pumped for it: that would handle the focus
    // and the window's state there and then, with round trips of their own.
    if (x11Picture_ != nullptr) x11Picture_->ForgetExposesBeforeWholePaint();
    static constexpr auto kTake = [](void* kept, SDL_Event* event) {
        if (!AsksForRepaint(*event)) return 1;
        const bool resize = event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                            event->window.event == SDL_WINDOWEVENT_RESIZED || event->window.event == SDL_WINDOWEVENT_RESTORED;
        return resize && *static_cast<QueuedRepaints*>(kept) == QueuedRepaints::ExceptResizes ? 1 : 0;
    };
    SDL_FilterEvents(kTake, &which);
}

bool SdlHost::FindWayToShow()
{
    // On X11 the picture goes through Xlib a strip at a time and the server
    // keeps the window's pixels: no window surface (a shared-memory image of
    // the whole window) is ever made. Elsewhere (Wayland) SDL's window
    // surface, which must not be indexed: SDL has no way to tell the display
    // its colours.
    x11Picture_ = X11Picture::For(window_);
    if (x11Picture_ == nullptr) {
        const SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr || SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) return false;
    }
    // The window's colormap is settled by now; 256 colours or fewer show
    // wrong through another map, so before the first frame.
    if (SDL_BITSPERPIXEL(SDL_GetWindowPixelFormat(window_)) <= 8) {
        InstallColormapWhereNoWindowManager(window_);
        colormapInstalled_ = true;
    }
    return true;
}

void SdlHost::Repaint(RowPainter::Scope scope)
{
    if (window_ == nullptr || shownFrame_ == nullptr || shownFrame_->width <= 0) return;
    if (scope == RowPainter::Scope::Whole) TakeQueuedRepaintRequests(QueuedRepaints::All);
    if (x11Picture_ != nullptr) {
        // What a key changed is a few rows; only those are painted and sent.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const PicturePlace place = Place(w, h);
        const WindowRows rows = painter_.RowsToShow(shownFrame_, shownPalette_, place, w, h, scope);
        if (rows.count > 0) x11Picture_->Show(*shownFrame_, *shownPalette_, place, w, h, rows);
        return;
    }
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (screen == nullptr) return;
    const PicturePlace r = Place(screen->w, screen->h);
    const Uint32 format = screen->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        // Straight into the window's 32-bit pixels, with no picture in
        // between, and only the rows a key changed handed to the display.
        const ArgbImage image{static_cast<std::uint32_t*>(screen->pixels), screen->w, screen->h, screen->pitch};
        SDL_LockSurface(screen);
        const WindowRows rows = painter_.Paint(shownFrame_, shownPalette_, r, image, scope);
        SDL_UnlockSurface(screen);
        if (rows.count == 0) return;
        const SDL_Rect area{0, rows.top, screen->w, rows.count};
        SDL_UpdateWindowSurfaceRects(window_, &area, 1);
        return;
    }
    // Any other window format: through a 32-bit image of the window's size,
    // converted by SDL's blitter.
    if (picture_ == nullptr || picture_->w != screen->w || picture_->h != screen->h) {
        if (picture_ != nullptr) SDL_FreeSurface(picture_);
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (picture_ == nullptr) return;
    }
    // The window's own surface is new on a resize: the whole picture goes to it then.
    const bool newScreen = screen != blitTarget_;
    blitTarget_ = screen;
    SDL_LockSurface(picture_);
    const WindowRows rows = painter_.Paint(shownFrame_, shownPalette_, r,
                                           {static_cast<std::uint32_t*>(picture_->pixels), picture_->w, picture_->h,
                                            picture_->pitch},
                                           newScreen ? RowPainter::Scope::Whole : scope);
    SDL_UnlockSurface(picture_);
    if (rows.count == 0) return;
    SDL_BlitSurface(picture_, nullptr, screen, nullptr);
    SDL_UpdateWindowSurface(window_);
}

PicturePlace SdlHost::Place(int areaW, int areaH) const
{
    const bool anyColour = x11Picture_ == nullptr || x11Picture_->ShowsAnyColour();
    return PlacePicture(areaW, areaH, anyColour ? options_.scaling : Scaling::Whole, fullscreen_ && options_.stretch);
}

std::optional<PicturePoint> SdlHost::PictureAtWindow(int x, int y) const
{
    if (window_ == nullptr) return std::nullopt;
    // The window's size in pixels is its surface's, which Repaint fills: no
    // high-DPI scaling is asked for.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return PictureAtWindow(x, y, w, h);
}

std::optional<PicturePoint> SdlHost::PictureAtWindow(int x, int y, int windowW, int windowH) const
{
    if (window_ == nullptr || shownFrame_ == nullptr) return std::nullopt;
    return PicturePointAt(Place(windowW, windowH).rect, x, y, shownFrame_->width, shownFrame_->height);
}

int SdlHost::NotePressSize(void* self, SDL_Event* event)
{
    if (event->type != SDL_MOUSEBUTTONDOWN && event->type != SDL_FINGERDOWN) return 0;
    auto* host = static_cast<SdlHost*>(self);
    PressSize press{event->type, event->common.timestamp, 0, 0};
    SDL_GetWindowSize(host->window_, &press.w, &press.h);
    const std::lock_guard lock(host->pressSizesMutex_);
    host->pressSizes_.push_back(press);
    return 0;
}

void SdlHost::WindowSizeAtPress(const SDL_Event& event, int& w, int& h)
{
    SDL_GetWindowSize(window_, &w, &h);  // for a press not noted
    const std::lock_guard lock(pressSizesMutex_);
    // The presses ahead of this one were handled, or dropped by SDL.
    while (!pressSizes_.empty()) {
        const PressSize press = pressSizes_.front();
        pressSizes_.pop_front();
        if (press.type == event.type && press.timestamp == event.common.timestamp) {
            w = press.w;
            h = press.h;
            return;
        }
    }
}

void SdlHost::ShowPointerShapeAt(int x, int y)
{
    const std::optional<PicturePoint> point = PictureAtWindow(x, y);
    const bool hand = handCursor_ != nullptr && !keys_.Closed() && point && PointActive(*point);
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? handCursor_ : SDL_GetDefaultCursor());
}

bool SdlHost::HandlePointerEvent(const SDL_Event& event)
{
    int w = 0, h = 0;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A touch screen's finger comes as a finger event and as a mouse
        // click SDL makes from it: only the finger counts.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
        if (window_ == nullptr) return true;
        WindowSizeAtPress(event, w, h);
        if (const auto point = PictureAtWindow(event.button.x, event.button.y, w, h); point) keys_.PressAt(*point);
        return true;
    case SDL_FINGERDOWN: {
        // A touchpad's fingers are places on the pad, not on the window: only
        // a touch screen's count (the mouse pointer a touchpad moves clicks).
        const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.tfinger.touchId);
        if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return true;
        // Fingers come in fractions of the window.
        if (window_ == nullptr) return true;
        WindowSizeAtPress(event, w, h);
        const auto x = static_cast<int>(event.tfinger.x * static_cast<float>(w));
        const auto y = static_cast<int>(event.tfinger.y * static_cast<float>(h));
        if (const auto point = PictureAtWindow(x, y, w, h); point) keys_.PressAt(*point);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) ShowPointerShapeAt(event.motion.x, event.motion.y);
        return true;
    default: return false;
    }
}

void SdlHost::HandleEvent(const SDL_Event& event)
{
    if (HandlePointerEvent(event)) return;
    if (event.type == SDL_AUDIODEVICEREMOVED && event.adevice.iscapture == 0 && speaker_) {
        speaker_->DeviceRemoved(event.adevice.which);
        return;
    }
    switch (TranslateEvent(event, keys_)) {
    case HostAction::Close: keys_.Close(); break;
    case HostAction::ToggleFullscreen:
        SetFullscreen(!fullscreen_);
        Repaint(RowPainter::Scope::Whole);
        break;
    case HostAction::Repaint: Repaint(RowPainter::Scope::Whole); break;
    case HostAction::None: break;
    }
}

std::uint8_t SdlHost::ReadKeyByte()
{
    for (;;) {
        if (keys_.Ready()) return keys_.Pop();
        // The places that act change with the program (a box makes every
        // place one): the pointer's shape follows before the wait.
        int mouseX = 0, mouseY = 0;
        if (window_ != nullptr && SDL_GetMouseFocus() == window_) {
            SDL_GetMouseState(&mouseX, &mouseY);
            ShowPointerShapeAt(mouseX, mouseY);
        }
        SDL_Event event;
        // Block in the event wait; while the audio device is open, wake up now
        // and then to close it once it has been silent for a while.
        if (speaker_) speaker_->CloseDeviceIfSilent();
        const bool deviceOpen = speaker_ && speaker_->DeviceOpen();
        const bool gotEvent = deviceOpen ? SDL_WaitEventTimeout(&event, kAudioPollMs) == 1 : SDL_WaitEvent(&event) == 1;
        if (gotEvent) HandleEvent(event);
        else if (window_ == nullptr) keys_.Close();
    }
}

void SdlHost::ToneOn(std::uint16_t frequencyHz)
{
    if (speaker_) speaker_->ToneOn(frequencyHz);
}

void SdlHost::ToneLength(std::uint32_t lengthMs)
{
    if (speaker_) speaker_->ToneLength(lengthMs);
}

void SdlHost::ToneOff()
{
    if (speaker_) speaker_->ToneOff();
}

void SdlHost::DelayMs(std::uint16_t delayMs)
{
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 deadline = SDL_GetPerformanceCounter() + frequency * delayMs / 1000;
    // Keys typed meanwhile are queued in order; the window is repainted too.
    // The event wait counts whole milliseconds, so it takes the whole ones
    // left; what is left under one (an event woke the wait early, as the
    // release of the key a Beep answers does) is slept to the microsecond,
    // and events that come meanwhile wait for the next wait. So a delay
    // neither spins nor overshoots by a millisecond: a 1 ms tone's delay
    // would otherwise often take 2.
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) break;
        const Uint64 remainingUs = (deadline - now) * 1000000 / frequency;
        if (remainingUs < 1000) {
            std::this_thread::sleep_for(std::chrono::microseconds(remainingUs + 1));
            continue;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(remainingUs / 1000)) == 1) HandleEvent(event);
    }
}

void SdlHost::CloseScreen()
{
    // The audio subsystem goes before the window: its device-watching thread
    // posts events, and SDL wakes the event wait for each through the window;
    // one posted while the window is being destroyed made Xlib end the
    // program with status 1 ("BadWindow", X_SendEvent).
    speaker_.reset();
    // No quit request may be posted to the window while it goes.
    LifetimeWindowClosing();
    if (picture_ != nullptr) {
        SDL_FreeSurface(picture_);
        picture_ = nullptr;
    }
    x11Picture_.reset();  // before the window and the display it draws on
    if (handCursor_ != nullptr) {
        SDL_FreeCursor(handCursor_);
        handCursor_ = nullptr;
        handShown_ = false;
    }
    if (window_ != nullptr) {
        RecordWindowPlace(windowRecordPath_, window_, fullscreen_, windowedRect_);
        SDL_DelEventWatch(&SdlHost::NotePressSize, this);
        pressSizes_.clear();
        const X11WindowEnding ending;  // until SDL has closed its X connections
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
    }
    shownFrame_ = nullptr;
    shownPalette_ = nullptr;
    firstFrameShown_ = false;
    colormapInstalled_ = false;
    blitTarget_ = nullptr;
    painter_.Forget();
}

void SdlHost::WriteConsoleLine(std::string_view utf8)
{
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
