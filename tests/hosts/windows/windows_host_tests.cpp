// The Windows host's window side, under Wine with a display: key messages as
// Windows sends them (scan code, extended bit, previous-state bit) into the
// PC byte stream, Alt+Enter kept out of it, the close button turning every
// further byte into Esc, and delays that block for their length while the
// messages that arrive meanwhile are handled.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "hosts/windows/windows_host.h"

namespace {

struct KeyMessage {
    const char* name;
    UINT message;
    WPARAM virtualKey;
    std::uint8_t scanCode;
    bool extended;
    std::vector<std::uint8_t> bytes;
};

LPARAM KeyParam(std::uint8_t scanCode, bool extended, bool autorepeat = false, bool alt = false)
{
    return static_cast<LPARAM>(1u | static_cast<unsigned>(scanCode) << 16 | (extended ? 1u << 24 : 0u) |
                               (alt ? 1u << 29 : 0u) | (autorepeat ? 1u << 30 : 0u));
}

class WindowsHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenMode mode;
        ASSERT_TRUE(host.OpenScreen(mode)) << "no window";
        EXPECT_EQ(mode.width, 640);
        EXPECT_EQ(mode.height, 480);
        window = FindWindowW(L"ResistorDecoderWindow", nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { host.CloseScreen(); }

    void Send(UINT message, WPARAM virtualKey, LPARAM lParam) { SendMessageW(window, message, virtualKey, lParam); }

    // The bytes queued so far: read while a sentinel key typed last has not
    // come out, so ReadKeyByte never blocks.
    std::vector<std::uint8_t> QueuedBytes()
    {
        Send(WM_KEYDOWN, 'Z', KeyParam(0x2C, false));  // z, 122
        std::vector<std::uint8_t> bytes;
        for (std::uint8_t byte = host.ReadKeyByte(); byte != 'z'; byte = host.ReadKeyByte()) bytes.push_back(byte);
        return bytes;
    }

    WindowsHost host;
    HWND window = nullptr;
};

// The keys as Windows reports them: their set-1 scan code and extended bit.
const std::vector<KeyMessage> kKeys = {
    {"Home", WM_KEYDOWN, VK_HOME, 0x47, true, {0, 71}},
    {"End", WM_KEYDOWN, VK_END, 0x4F, true, {0, 79}},
    {"Insert", WM_KEYDOWN, VK_INSERT, 0x52, true, {0, 82}},
    {"Delete", WM_KEYDOWN, VK_DELETE, 0x53, true, {0, 83}},
    {"ArrowDown", WM_KEYDOWN, VK_DOWN, 0x50, true, {0, 80}},
    {"ArrowRight", WM_KEYDOWN, VK_RIGHT, 0x4D, true, {0, 77}},
    {"F1", WM_KEYDOWN, VK_F1, 0x3B, false, {0, 59}},
    {"F10 (a system key)", WM_SYSKEYDOWN, VK_F10, 0x44, false, {0, 68}},
    {"Space, once", WM_KEYDOWN, VK_SPACE, 0x39, false, {32}},
    {"Enter, once", WM_KEYDOWN, VK_RETURN, 0x1C, false, {13}},
    {"Esc", WM_KEYDOWN, VK_ESCAPE, 0x01, false, {27}},
    {"a", WM_KEYDOWN, 'A', 0x1E, false, {97}},
    {"Alt+A", WM_SYSKEYDOWN, 'A', 0x1E, false, {0, 30}},
    {"Shift alone", WM_KEYDOWN, VK_SHIFT, 0x2A, false, {}},
};

TEST_F(WindowsHostTest, KeyMessagesGiveThePcByteStream)
{
    for (const KeyMessage& key : kKeys) {
        SCOPED_TRACE(key.name);
        const bool alt = key.message == WM_SYSKEYDOWN && key.virtualKey != VK_F10;
        Send(key.message, key.virtualKey, KeyParam(key.scanCode, key.extended, false, alt));
        EXPECT_EQ(QueuedBytes(), key.bytes);
    }
}

TEST_F(WindowsHostTest, HeldKeyRepeatsOnlyWhileNothingWaits)
{
    Send(WM_KEYDOWN, VK_DOWN, KeyParam(0x50, true));
    for (int i = 0; i < 5; ++i) Send(WM_KEYDOWN, VK_DOWN, KeyParam(0x50, true, true));
    EXPECT_EQ(QueuedBytes(), (std::vector<std::uint8_t>{0, 80}));
    // Read up: the next repeat is queued again.
    Send(WM_KEYDOWN, VK_DOWN, KeyParam(0x50, true, true));
    EXPECT_EQ(QueuedBytes(), (std::vector<std::uint8_t>{0, 80}));
}

// A full-screen window: its monitor's whole rectangle, with no caption.
void ExpectFullScreen(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT full;
    GetWindowRect(window, &full);
    EXPECT_EQ(full.left, monitor.rcMonitor.left);
    EXPECT_EQ(full.top, monitor.rcMonitor.top);
    EXPECT_EQ(full.right, monitor.rcMonitor.right);
    EXPECT_EQ(full.bottom, monitor.rcMonitor.bottom);
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, 0);
}

TEST_F(WindowsHostTest, AltEnterTogglesFullScreenAndGivesNoByte)
{
    RECT before;
    GetWindowRect(window, &before);

    Send(WM_SYSKEYDOWN, VK_RETURN, KeyParam(0x1C, false, false, true));
    ExpectFullScreen(window);

    Send(WM_SYSKEYDOWN, VK_RETURN, KeyParam(0x1C, false, false, true));
    RECT back;
    GetWindowRect(window, &back);
    EXPECT_EQ(back.right - back.left, before.right - before.left);
    EXPECT_EQ(back.bottom - back.top, before.bottom - before.top);
    EXPECT_EQ(QueuedBytes(), std::vector<std::uint8_t>{});
}

TEST_F(WindowsHostTest, ClosingTheWindowMakesEveryFurtherByteEsc)
{
    Send(WM_KEYDOWN, VK_DOWN, KeyParam(0x50, true));
    Send(WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window)) << "the program closes the window itself, once it has ended in order";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(host.ReadKeyByte(), 27);
    Send(WM_KEYDOWN, VK_SPACE, KeyParam(0x39, false));
    EXPECT_EQ(host.ReadKeyByte(), 27);
}

TEST_F(WindowsHostTest, DelayBlocksForItsLengthAndQueuesKeysMeanwhile)
{
    for (const std::uint16_t delayMs : {1, 20, 50}) {
        SCOPED_TRACE(delayMs);
        PostMessageW(window, WM_KEYDOWN, VK_SPACE, KeyParam(0x39, false));
        const auto start = std::chrono::steady_clock::now();
        host.DelayMs(delayMs);
        const double tookMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(tookMs, delayMs - 0.05);
        EXPECT_LT(tookMs, delayMs + 1000.0);  // generous: the machine may be busy
        EXPECT_EQ(QueuedBytes(), std::vector<std::uint8_t>{32});
    }
}

// The windows of our class that are shown, in no order.
std::vector<HWND> OurWindows()
{
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[64];
            if (IsWindowVisible(window) && GetClassNameW(window, name, 64) > 0 &&
                lstrcmpW(name, L"ResistorDecoderWindow") == 0) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

RECT WorkAreaOf(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

TEST_F(WindowsHostTest, OpensCentredOnTheWorkArea)
{
    const RECT work = WorkAreaOf(window);
    RECT outer;
    GetWindowRect(window, &outer);
    RECT client;
    GetClientRect(window, &client);
    // The session's 800x600 screen has room for 1x only.
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    EXPECT_LE(std::abs((outer.left - work.left) - (work.right - outer.right)), 1);
    EXPECT_LE(std::abs((outer.top - work.top) - (work.bottom - outer.bottom)), 1);
}

TEST_F(WindowsHostTest, SecondCopyOpensOffTheFirst)
{
    RECT first;
    GetWindowRect(window, &first);
    WindowsHost second;
    ScreenMode mode;
    ASSERT_TRUE(second.OpenScreen(mode));
    std::vector<HWND> windows = OurWindows();
    ASSERT_EQ(windows.size(), 2u);
    const HWND other = windows[0] == window ? windows[1] : windows[0];
    RECT placed;
    GetWindowRect(other, &placed);
    // One caption down and right where the work area has room for that,
    // otherwise from the work area's corner: never exactly on top.
    EXPECT_FALSE(placed.left == first.left && placed.top == first.top);
    const RECT work = WorkAreaOf(window);
    EXPECT_GE(placed.left, work.left);
    EXPECT_GE(placed.top, work.top);
    EXPECT_EQ(placed.right - placed.left, first.right - first.left);
    EXPECT_EQ(placed.bottom - placed.top, first.bottom - first.top);
    second.CloseScreen();
}

TEST_F(WindowsHostTest, DragsCannotShrinkTheClientAreaBelow640x480)
{
    // What Windows asks the window before and during a drag of its edge.
    MINMAXINFO limits{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE, 0);
    EXPECT_EQ(limits.ptMinTrackSize.x - (frame.right - frame.left), 640);
    EXPECT_EQ(limits.ptMinTrackSize.y - (frame.bottom - frame.top), 480);
}

// The command line's options, as the desktop takes them: the EGA mode and
// full screen from the start.
TEST(WindowsHostOptions, EgaOffersItsModeAndFullscreenStartsInFullScreen)
{
    HostOptions options;
    options.ega = true;
    options.fullscreen = true;
    WindowsHost host(options);
    ScreenMode mode;
    ASSERT_TRUE(host.OpenScreen(mode)) << "no window";
    EXPECT_EQ(mode.width, 640);
    EXPECT_EQ(mode.height, 350);
    const HWND window = FindWindowW(L"ResistorDecoderWindow", nullptr);
    ASSERT_NE(window, nullptr);
    ExpectFullScreen(window);
    host.CloseScreen();
}

}  // namespace
