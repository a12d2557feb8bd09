// The smallest Windows program that does what ours does on the screen: a
// window with a 640x480 client area, one 8-bit frame shown through a
// 16-entry palette with StretchDIBits, blocking in GetMessage. Each arrow
// moves a 16x16 square and shows the frame again; Esc ends it. The figures
// of the real program under Wine are measured against this one; it draws
// the same picture as the SDL2 baseline, so one measuring tool serves both.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int kWidth = 640, kHeight = 480;

struct PaletteInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
};

PaletteInfo info;
std::uint8_t pixels[kWidth * kHeight];
int squareX = 312, squareY = 232;

void DrawFrame()
{
    std::memset(pixels, 1, sizeof pixels);
    for (int y = squareY; y < squareY + 16; ++y) {
        if (y < 0 || y >= kHeight) continue;
        for (int x = squareX; x < squareX + 16; ++x) {
            if (x >= 0 && x < kWidth) pixels[y * kWidth + x] = 15;
        }
    }
}

void Show(HDC dc)
{
    StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, pixels, reinterpret_cast<BITMAPINFO*>(&info),
                  DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        Show(BeginPaint(window, &paint));
        EndPaint(window, &paint);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            DestroyWindow(window);
            return 0;
        }
        if (wParam == VK_UP) squareY -= 16;
        if (wParam == VK_DOWN) squareY += 16;
        if (wParam == VK_LEFT) squareX -= 16;
        if (wParam == VK_RIGHT) squareX += 16;
        DrawFrame();
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    static const std::uint8_t rgb[16][3] = {{0, 0, 0},     {0, 0, 170},   {0, 170, 0},    {0, 170, 170},
                                            {170, 0, 0},   {170, 0, 170}, {170, 85, 0},   {170, 170, 170},
                                            {85, 85, 85},  {85, 85, 255}, {85, 255, 85},  {85, 255, 255},
                                            {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = kWidth;
    info.header.biHeight = -kHeight;  // top-down rows
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 16;
    for (int i = 0; i < 16; ++i) info.colours[i] = {rgb[i][2], rgb[i][1], rgb[i][0], 0};
    DrawFrame();

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = L"GdiBaseline";
    RegisterClassW(&windowClass);
    RECT outer{0, 0, kWidth, kHeight};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, L"GdiBaseline", L"baseline", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
