// The cost of a key on the desktop: a flood of distinct key presses typed
// into the real program under an X server (real key events through XTEST,
// as fast as they go), then Space; the time from the first press until
// Space's paint shows on band 1, divided by the presses. The web page's
// counterpart is bench/web_key_flood.mjs, with the same flood.
//
//   key_flood PATH [PRESSES]     (default 2000: ↓ and ↑ in turn)
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "key_script.h"
#include "x11_windows.h"
#include "pc/ega_colour.h"
#include "hosts/headless/headless_host.h"
#include "shell/main_routine.h"

namespace {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }


std::uint32_t PixelAt(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0xFFFFFFFFu;
    const std::uint32_t pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// The headless host's frame, as 0xRRGGBB, once the flood (and Space) are in.
std::vector<std::uint32_t> FrameAfter(int presses, bool space)
{
    std::string script;
    for (int i = 0; i < presses; ++i) script += i % 2 == 0 ? 'D' : 'U';
    if (space) script += 'S';
    std::vector<std::uint8_t> bytes;
    ParseKeyScript(script, bytes);
    HeadlessHost host(bytes);
    host.keepFrames = false;
    ShownFrame shown;
    host.onKeyWait = [&](std::size_t keysRead) {
        if (keysRead == bytes.size()) shown = host.lastPresented;
    };
    RunProgram(host);
    const auto argb = PaletteToArgb(shown.palette);
    std::vector<std::uint32_t> rgb(shown.frame.pixels.size());
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = argb[shown.frame.pixels[i]] & 0xFFFFFF;
    return rgb;
}

std::vector<std::uint32_t> Grab(Display* display, Window window)
{
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(display, window, 0, 0, 640, 480, AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.resize(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pixels[static_cast<std::size_t>(y) * 640 + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
    return pixels;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: key_flood PATH [PRESSES]\n");
        return 2;
    }
    const int presses = argc > 2 ? std::atoi(argv[2]) : 2000;
    XSetErrorHandler(&IgnoreXError);
    Display* display = XOpenDisplay(nullptr);
    const FakeKeyFn fakeKey = LoadFakeKey();
    if (display == nullptr || fakeKey == nullptr) {
        std::fprintf(stderr, "key_flood: needs an X display with XTEST\n");
        return 2;
    }
    // A pixel that Space paints on band 1 after the flood, and its colour then.
    const std::vector<std::uint32_t> flooded = FrameAfter(presses, false), painted = FrameAfter(presses, true);
    int markX = -1, markY = -1;
    for (int i = 0; i < 640 * 480 && markX < 0; ++i) {
        if (flooded[i] != painted[i]) markX = i % 640, markY = i / 640;
    }
    const std::uint32_t markRgb = painted[static_cast<std::size_t>(markY) * 640 + markX];

    char* const program[] = {argv[1], nullptr};
    pid_t pid = 0;
    const Window window = StartAndFocus(display, program, "key_flood", pid);
    if (window == 0) return 1;

    const KeyCode down = XKeysymToKeycode(display, XK_Down), up = XKeysymToKeycode(display, XK_Up);
    const KeyCode space = XKeysymToKeycode(display, XK_space), escape = XKeysymToKeycode(display, XK_Escape);
    const auto t0 = Clock::now();
    for (int i = 0; i < presses; ++i) {
        fakeKey(display, i % 2 == 0 ? down : up, True, 0);
        fakeKey(display, i % 2 == 0 ? down : up, False, 0);
        // One round trip a press: the server takes every event in order.
        XSync(display, False);
    }
    fakeKey(display, space, True, 0);
    fakeKey(display, space, False, 0);
    XFlush(display);
    const double typedMs = MsSince(t0);
    double drainedMs = -1;
    while (MsSince(t0) < 5000 + 10.0 * presses) {
        if (PixelAt(display, window, markX, markY) == markRgb) {
            drainedMs = MsSince(t0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Every press arrived and acted: the window is the headless host's frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const bool whole = Grab(display, window) == painted;
    fakeKey(display, escape, True, 0);
    fakeKey(display, escape, False, 0);
    XFlush(display);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (drainedMs < 0) {
        // Seen with SDL on X: presses that come within the same millisecond
        // of the server's clock are often reported as autorepeats, which the
        // key queue drops while keys wait, so the flood does not arrive whole.
        std::fprintf(stderr, "key_flood: Space's paint never showed: presses were lost on the way to the program\n");
        return 1;
    }
    if (!whole) {
        std::fprintf(stderr, "key_flood: the window after the flood is not the headless host's frame: presses were lost\n");
        return 1;
    }
    std::printf("desktop: %d presses typed in %.0f ms, drained in %.0f ms, %.3f ms a key\n", presses, typedMs, drainedMs,
                drainedMs / presses);
    return 0;
}
