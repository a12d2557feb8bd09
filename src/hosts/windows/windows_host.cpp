#include "hosts/windows/windows_host.h"

#include <mmsystem.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/draw_rect.h"
#include "hosts/picture_point.h"
#include "hosts/picture_scaler.h"
#include "hosts/pc_keyboard.h"
#include "hosts/windows/console_line.h"
#include "hosts/windows/window_memory.h"
#include "hosts/windows/window_placement.h"
#include "hosts/window_title.h"

// Touch and pen presses (Windows 8 on); older headers lack the number.
#ifndef WM_POINTERDOWN
#define WM_POINTERDOWN 0x0246
#endif

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

const wchar_t* const kWindowClass = L"ResistorDecoderWindow";
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;

// A process on a window station nobody can see (a service, a job on a
// locked-down session) has no interactive desktop: no display for us.
bool OnInteractiveDesktop()
{
    HWINSTA station = GetProcessWindowStation();
    if (station == nullptr) return false;
    USEROBJECTFLAGS flags{};
    DWORD needed = 0;
    if (!GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, &needed)) return true;
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

// What the frame and caption add to the client area.
FrameSize WindowFrame()
{
    RECT outer{0, 0, 0, 0};
    AdjustWindowRectEx(&outer, kWindowedStyle, FALSE, 0);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

PlacementRect ToPlacement(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The work area of the monitor the pointer is on: the one the user started us from.
PlacementRect StartingWorkArea()
{
    POINT pointer{0, 0};
    GetCursorPos(&pointer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        return ToPlacement(monitor.rcWork);
    }
    RECT work{0, 0, kShownWidth, kShownHeight};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return ToPlacement(work);
}

// The top left corners of the windows other copies of the program have open.
std::vector<PlacementPoint> OurWindowCorners()
{
    std::vector<PlacementPoint> corners;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[64];
            RECT r;
            if (IsWindowVisible(window) && GetClassNameW(window, name, 64) > 0 && lstrcmpW(name, kWindowClass) == 0 &&
                GetWindowRect(window, &r)) {
                reinterpret_cast<std::vector<PlacementPoint>*>(found)->push_back({r.left, r.top});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&corners));
    return corners;
}

// Mouse messages that Windows makes from a finger or a pen carry this
// signature in their extra information; those presses come as pointer
// messages already.
bool FromTouchOrPen()
{
    return (static_cast<std::uint64_t>(GetMessageExtraInfo()) & 0xFFFFFF00u) == 0xFF515700u;
}

POINT PointOf(LPARAM lParam)
{
    // Signed: a point left of or above the client area is negative.
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool KeyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }
bool KeyToggled(int virtualKey) { return (GetKeyState(virtualKey) & 1) != 0; }

}  // namespace

WindowsHost::~WindowsHost() { CloseScreen(); }

bool WindowsHost::OpenScreen(ScreenMode& best)
{
    if (!OnInteractiveDesktop()) return false;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &WindowsHost::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                      GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                        LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);

    // Where the window last closed, if a monitor still shows that place and
    // no other copy's window stands there. Else centred at the largest whole
    // multiple that fits; a second copy one caption lower and further right,
    // so the first stays in sight.
    const std::vector<PlacementPoint> taken = OurWindowCorners();
    const FrameSize frame = WindowFrame();
    // --scale keeps the place at its own size, while a monitor shows it so.
    std::optional<WindowSize> askedSize;
    if (options_.scale > 0) {
        askedSize = WindowSize{kShownWidth * options_.scale + frame.width, kShownHeight * options_.scale + frame.height};
    }
    const std::optional<WindowPlace> recorded = RecordedWindowPlace(windowRecordPath_, askedSize);
    PlacementRect outer{};
    if (recorded && std::find(taken.begin(), taken.end(), PlacementPoint{recorded->x, recorded->y}) == taken.end()) {
        outer = {recorded->x, recorded->y, recorded->x + recorded->width, recorded->y + recorded->height};
    } else {
        const PlacementRect work = StartingWorkArea();
        outer = PlaceWindow(work, frame, options_.scale > 0 ? options_.scale : WindowScale(work, frame), taken,
                            GetSystemMetrics(SM_CYCAPTION));
    }
    window_ = CreateWindowExW(0, kWindowClass, kWindowTitleWide, kWindowedStyle, outer.left, outer.top, outer.Width(),
                              outer.Height(), nullptr, nullptr, instance, this);
    if (window_ == nullptr) return false;
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    if (options_.fullscreen) ToggleFullscreen();

    // Delays block on a timer; 1 ms tones need it to fire to the millisecond.
    delayTimer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (delayTimer_ == nullptr) delayTimer_ = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    timerPeriodSet_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    best = options_.ega ? kEgaMode : kVgaMode;
    return true;
}

LRESULT CALLBACK WindowsHost::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The host sees its window's messages from the first one on.
        auto* creator = static_cast<WindowsHost*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        creator->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creator));
    }
    auto* host = reinterpret_cast<WindowsHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (host == nullptr || host->window_ != window) return DefWindowProcW(window, message, wParam, lParam);
    return host->HandleMessage(message, wParam, lParam);
}

LRESULT WindowsHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        Paint(dc, RowPainter::Scope::Whole);
        EndPaint(window_, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;  // Paint covers every pixel
    case WM_SIZE: InvalidateRect(window_, nullptr, FALSE); return 0;
    case WM_GETMINMAXINFO: {
        // Below 640x480 the picture's text breaks up: no smaller, unless
        // the work area itself is.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) break;
        const PlacementPoint least = MinimumWindowSize(ToPlacement(monitor.rcWork), WindowFrame());
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {least.x, least.y};
        return 0;
    }
    case WM_WINDOWPOSCHANGED:
        // The place to remember: the last one in a plain window.
        if (!fullscreen_ && !IsIconic(window_) && !IsZoomed(window_)) GetWindowRect(window_, &normalRect_);
        break;
    case WM_WINDOWPOSCHANGING:
        if (auto* position = reinterpret_cast<WINDOWPOS*>(lParam); fullscreen_ && !IsIconic(window_) && position->x > -32000) {
            // A window manager may still answer the style change with the
            // old size; full screen keeps the monitor's rectangle (a
            // minimised window, parked at -32000, is left alone).
            const RECT& r = fullscreenRect_;
            position->x = r.left;
            position->y = r.top;
            position->cx = r.right - r.left;
            position->cy = r.bottom - r.top;
            position->flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
        }
        break;
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Alt+F4 stays the window's own way to close; every other key, Alt
        // and F10 among them, is the program's and opens no menu.
        if (message == WM_SYSKEYDOWN && wParam == VK_F4) break;
        HandleKeyDown(wParam, lParam, message == WM_SYSKEYDOWN);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: return 0;
    case WM_LBUTTONDOWN:
        if (!FromTouchOrPen()) PressAt(PointOf(lParam));
        return 0;
    case WM_POINTERDOWN: {
        // Only a finger or a pen comes this way (the mouse would only if we
        // asked for it); handled here, Windows makes no mouse click of it.
        POINT point = PointOf(lParam);  // screen coordinates
        ScreenToClient(window_, &point);
        PressAt(point);
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && ShowPointerShape()) return TRUE;
        break;
    case WM_CLOSE: keys_.Close(); return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void WindowsHost::HandleKeyDown(WPARAM wParam, LPARAM lParam, bool systemKey)
{
    const bool autorepeat = (lParam & (1L << 30)) != 0;
    // A system key message says in bit 29 whether Alt is held.
    const bool altHeld = (systemKey && (lParam & (1L << 29)) != 0) || KeyDown(VK_MENU);
    if (wParam == VK_RETURN && altHeld) {
        if (!autorepeat) ToggleFullscreen();
        return;
    }
    const auto scanCode = static_cast<std::uint8_t>((lParam >> 16) & 0xFF);
    const bool extended = (lParam & (1L << 24)) != 0;
    const PcKey key = PcKeyFromScanCode(scanCode, extended);
    const std::uint32_t state = (KeyDown(VK_SHIFT) ? kPcModifierBits.shift : 0) | (KeyDown(VK_CONTROL) ? kPcModifierBits.ctrl : 0) |
                                (altHeld ? kPcModifierBits.alt : 0) | (KeyToggled(VK_NUMLOCK) ? kPcModifierBits.numLock : 0) |
                                (KeyToggled(VK_CAPITAL) ? kPcModifierBits.capsLock : 0);
    keys_.Press(BytesForKey(key, PcModifiersFromState(state, kPcModifierBits)), autorepeat);
}

PicturePlace WindowsHost::Place() const
{
    RECT client;
    GetClientRect(window_, &client);
    return PlacePicture(client.right, client.bottom, options_.scaling, fullscreen_ && options_.stretch);
}

std::optional<PicturePoint> WindowsHost::PictureAtClient(POINT client) const
{
    if (window_ == nullptr || shownFrame_ == nullptr) return std::nullopt;
    return PicturePointAt(Place().rect, client.x, client.y, shownFrame_->width, shownFrame_->height);
}

void WindowsHost::PressAt(POINT client)
{
    if (const auto point = PictureAtClient(client)) keys_.PressAt(*point);
}

bool WindowsHost::ShowPointerShape()
{
    POINT cursor;
    if (keys_.Closed() || !GetCursorPos(&cursor) || !ScreenToClient(window_, &cursor)) return false;
    const auto point = PictureAtClient(cursor);
    if (!point || !PointActive(*point)) return false;
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
    return true;
}

void WindowsHost::ToggleFullscreen()
{
    if (!fullscreen_) {
        windowedPlacement_.length = sizeof windowedPlacement_;
        GetWindowPlacement(window_, &windowedPlacement_);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
        fullscreenRect_ = monitor.rcMonitor;
        fullscreen_ = true;
        SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        const RECT& r = fullscreenRect_;
        SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED);
    } else {
        fullscreen_ = false;
        SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
        SetWindowPlacement(window_, &windowedPlacement_);
        SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void WindowsHost::Present(const Framebuffer& frame, const Palette& palette)
{
    // Both stay valid until CloseScreen (host.h), so a repaint on WM_PAINT
    // can go back to them without a copy.
    shownFrame_ = &frame;
    shownPalette_ = &palette;
    if (window_ == nullptr) return;
    HDC dc = GetDC(window_);
    Paint(dc, RowPainter::Scope::ChangedRows);
    ReleaseDC(window_, dc);
}

void WindowsHost::Paint(HDC dc, RowPainter::Scope scope)
{
    RECT client;
    GetClientRect(window_, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    // What the window shows is kept in windowPixels_; a key changes a few
    // rows of the frame, and only those are painted and handed to GDI.
    windowPixels_.resize(static_cast<std::size_t>(width) * height);
    const ArgbImage image{windowPixels_.data(), width, height, width * 4};
    const WindowRows rows = painter_.Paint(shownFrame_, shownPalette_, Place(), image, scope);
    if (rows.count <= 0) return;
    // Those rows at once, one 32-bit DIB row a window row.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -rows.count;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, rows.top, static_cast<DWORD>(width), static_cast<DWORD>(rows.count), 0, 0, 0,
                      static_cast<UINT>(rows.count), &windowPixels_[static_cast<std::size_t>(rows.top) * width], &info,
                      DIB_RGB_COLORS);
}

void WindowsHost::PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            keys_.Close();
            continue;
        }
        DispatchMessageW(&message);  // no TranslateMessage: the key table gives the bytes, not WM_CHAR
    }
}

std::uint8_t WindowsHost::ReadKeyByte()
{
    for (;;) {
        if (keys_.Ready()) return keys_.Pop();
        if (window_ == nullptr) {
            keys_.Close();
            continue;
        }
        // The places that act change with the program (a box makes every
        // place one): the pointer's shape follows before the wait, as
        // Windows would only ask at the next move.
        if (POINT cursor; GetCursorPos(&cursor) && WindowFromPoint(cursor) == window_) {
            SendMessageW(window_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        }
        // Block until a message arrives.
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        PumpMessages();
    }
}

void WindowsHost::DelayMs(std::uint16_t delayMs)
{
    PumpMessages();
    if (delayMs == 0) return;
    if (delayTimer_ == nullptr) {
        Sleep(delayMs);
        return;
    }
    LARGE_INTEGER due;
    due.QuadPart = -10000LL * delayMs;  // relative, in 100 ns
    SetWaitableTimer(delayTimer_, &due, 0, nullptr, nullptr, FALSE);
    // Keys typed meanwhile are queued in order; the window is repainted too.
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjectsEx(1, &delayTimer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken != WAIT_OBJECT_0 + 1) break;
        PumpMessages();
    }
}

// --mute: the speaker never opens a device.
void WindowsHost::ToneOn(std::uint16_t frequencyHz)
{
    if (!options_.mute) speaker_.ToneOn(frequencyHz);
}
void WindowsHost::ToneLength(std::uint32_t lengthMs)
{
    if (!options_.mute) speaker_.ToneLength(lengthMs);
}
void WindowsHost::ToneOff()
{
    if (!options_.mute) speaker_.ToneOff();
}

void WindowsHost::CloseScreen()
{
    speaker_.Close();
    if (window_ != nullptr) {
        RecordWindowPlace(windowRecordPath_, normalRect_);
        HWND window = window_;
        window_ = nullptr;
        DestroyWindow(window);
    }
    if (delayTimer_ != nullptr) {
        CloseHandle(delayTimer_);
        delayTimer_ = nullptr;
    }
    if (timerPeriodSet_) {
        timeEndPeriod(1);
        timerPeriodSet_ = false;
    }
    shownFrame_ = nullptr;
    shownPalette_ = nullptr;
    painter_.Forget();
}

void WindowsHost::WriteConsoleLine(std::string_view utf8) { WriteLineToConsole(utf8); }
