// The Windows host's pointer messages, under Wine with a display: a left
// click (client coordinates) and a finger or pen (WM_POINTERDOWN, screen
// coordinates) become presses on the picture, in their place among keys;
// the right button does nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor/band_editor.h"
#include "hosts/draw_rect.h"
#include "hosts/windows/windows_host.h"
#include "scene/layout.h"

namespace {

class WindowsPointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenMode mode;
        ASSERT_TRUE(host.OpenScreen(mode)) << "no window";
        window = FindWindowW(L"ResistorDecoderWindow", nullptr);
        ASSERT_NE(window, nullptr);
        frame.width = mode.width;
        frame.height = mode.height;
        frame.pixels.assign(static_cast<std::size_t>(mode.width) * mode.height, 0);
        host.Present(frame, palette);
        ComputeLayout(static_cast<std::int16_t>(mode.width - 1), static_cast<std::int16_t>(mode.height - 1));
        editor.currentBand = 1;
        editor.currentColour = 1;
    }
    void TearDown() override
    {
        host.CloseScreen();
        ResetLayout();
        ResetEditor();
    }

    // The client point in the middle of what shows picture pixel (x, y).
    POINT ClientPoint(int x, int y) const
    {
        RECT client;
        GetClientRect(window, &client);
        const DrawRect r = FitPicture(client.right, client.bottom);
        return {r.x + (2 * x + 1) * r.w / (2 * 640), r.y + (2 * y + 1) * r.h / (2 * 480)};
    }
    static LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }
    void Send(UINT message, WPARAM wParam, LPARAM lParam) { SendMessageW(window, message, wParam, lParam); }

    // The bytes queued so far: read while a 'z' typed last has not come out.
    std::vector<std::uint8_t> Bytes()
    {
        Send(WM_KEYDOWN, 'Z', static_cast<LPARAM>(1u | 0x2Cu << 16));
        std::vector<std::uint8_t> bytes;
        for (std::uint8_t byte = host.ReadKeyByte(); byte != 'z'; byte = host.ReadKeyByte()) bytes.push_back(byte);
        return bytes;
    }

    WindowsHost host;
    HWND window = nullptr;
    Framebuffer frame;
    Palette palette{};
};

TEST_F(WindowsPointer, ALeftClickIsAPressTheRightButtonIsNot)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ClientPoint(30, 245)));  // gold's row: ↓, Space
    Send(WM_RBUTTONDOWN, MK_RBUTTON, PointParam(ClientPoint(272, 126)));
    EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0, 80, 32}));
}

TEST_F(WindowsPointer, AFingerOrPenComesInScreenCoordinates)
{
    POINT band3 = ClientPoint(272, 126);
    ClientToScreen(window, &band3);
    Send(0x0246 /* WM_POINTERDOWN */, 1, PointParam(band3));
    EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0, 77, 0, 77}));
}

TEST_F(WindowsPointer, PressesKeepTheirPlaceAmongKeys)
{
    const LPARAM del = static_cast<LPARAM>(1u | 0x53u << 16 | 1u << 24);
    Send(WM_KEYDOWN, VK_DELETE, del);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(ClientPoint(500, 404)));  // the panel's Enter line
    Send(WM_KEYDOWN, VK_DELETE, del);
    EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0, 83, 13, 0, 83}));
}

}  // namespace
