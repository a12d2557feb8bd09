// The time from a press of the pointer to the picture's change, against the
// time from a key press, in the same run of the real program under an X
// server: rounds of → typed (XTEST key events) and of a click on the next
// band (XTEST pointer events) in turn, each timed from the moment its events
// are sent until the cursor's upright stroke shows under the new band.
//
//   press_latency PATH [ROUNDS]     (default 200 of each)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "x11_windows.h"

namespace {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

using FakeButtonFn = int (*)(Display*, unsigned int, Bool, unsigned long);
using FakeMotionFn = int (*)(Display*, int, int, int, unsigned long);

// At 640x480 and 1x: the cursor's upright stroke stands at these x for bands
// 1 to 5, from y 184 down to the colour's row (229 for the first colour);
// the bands' middles are at the same x, the bands from y 81 to 171.
constexpr int kCursorX[6] = {0, 160, 224, 272, 320, 368};
constexpr int kStrokeY = 200;
constexpr int kBandY = 126;

std::uint32_t PixelAt(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0xFFFFFFFFu;
    const std::uint32_t pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

struct Spread {
    double medianMs, p90Ms, maxMs;
};
Spread SpreadOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: press_latency PATH [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    XSetErrorHandler(&IgnoreXError);
    Display* display = XOpenDisplay(nullptr);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    const FakeKeyFn fakeKey = LoadFakeKey();
    const auto fakeButton = xtst ? reinterpret_cast<FakeButtonFn>(dlsym(xtst, "XTestFakeButtonEvent")) : nullptr;
    const auto fakeMotion = xtst ? reinterpret_cast<FakeMotionFn>(dlsym(xtst, "XTestFakeMotionEvent")) : nullptr;
    if (display == nullptr || fakeKey == nullptr || fakeButton == nullptr || fakeMotion == nullptr) {
        std::fprintf(stderr, "press_latency: needs an X display with XTEST\n");
        return 2;
    }

    char scale[] = "--scale", one[] = "1", mute[] = "--mute";
    char* const program[] = {argv[1], scale, one, mute, nullptr};
    pid_t pid = 0;
    const Window window = StartAndFocus(display, program, "press_latency", pid);
    if (window == 0) return 1;
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child);
    XSync(display, False);

    const KeyCode right = XKeysymToKeycode(display, XK_Right), escape = XKeysymToKeycode(display, XK_Escape);
    const int screen = DefaultScreen(display);
    std::vector<double> keyMs, pressMs;
    int band = 1;
    bool lost = false;
    for (int trial = 0; trial < 2 * rounds && !lost; ++trial) {
        const int next = band % 5 + 1;
        const bool byPointer = trial % 2 == 1;
        // The pointer rests over the next band before the clock starts: the
        // click alone is timed, as the key alone is.
        fakeMotion(display, screen, rootX + kCursorX[next], rootY + kBandY, 0);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto t0 = Clock::now();
        if (byPointer) {
            fakeButton(display, 1, True, 0);
            fakeButton(display, 1, False, 0);
        } else {
            fakeKey(display, right, True, 0);
            fakeKey(display, right, False, 0);
        }
        XFlush(display);
        double ms = -1;
        while (MsSince(t0) < 2000) {
            if (PixelAt(display, window, kCursorX[next], kStrokeY) == 0xFFFFFF) {
                ms = MsSince(t0);
                break;
            }
        }
        if (ms < 0) lost = true;
        (byPointer ? pressMs : keyMs).push_back(ms);
        band = next;
    }
    fakeKey(display, escape, True, 0);
    fakeKey(display, escape, False, 0);
    XFlush(display);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (lost) {
        std::fprintf(stderr, "press_latency: the cursor did not move within 2 s: a %s was lost\n",
                     pressMs.size() == keyMs.size() ? "press" : "key");
        return 1;
    }
    const Spread key = SpreadOf(keyMs), press = SpreadOf(pressMs);
    std::printf("desktop, %d of each, event sent to the cursor shown: key → median %.3f ms, 90%% %.3f ms, max %.3f ms;"
                " click on the band median %.3f ms, 90%% %.3f ms, max %.3f ms\n",
                rounds, key.medianMs, key.p90Ms, key.maxMs, press.medianMs, press.p90Ms, press.maxMs);
    return 0;
}
