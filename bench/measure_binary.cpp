// Measures a real program under an X server (Xvfb): time from exec to its
// first complete frame, key-to-screen latency of a cursor move (median of
// 50, real key events through the XTEST extension), CPU while idle for 10 s
// and peak resident memory.
//
//   measure_binary resistor PATH   the decoder: its start screen, then ↓/↑ moves of the cursor
//   measure_binary baseline PATH   the SDL2 baseline: its square, then ↓/↑ moves of the square
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "x11_windows.h"
#include "pc/ega_colour.h"
#include "hosts/headless/headless_host.h"
#include "shell/main_routine.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }


// The window's pixels as 0xRRGGBB, or empty when it cannot be read yet.
std::vector<std::uint32_t> Grab(Display* display, Window window, int x, int y, int w, int h)
{
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.resize(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) pixels[static_cast<std::size_t>(row) * w + col] = XGetPixel(image, col, row) & 0xFFFFFF;
    }
    XDestroyImage(image);
    return pixels;
}

std::vector<std::uint32_t> ExpectedFirstFrame(bool resistor)
{
    std::vector<std::uint32_t> frame(640 * 480, 0x0000AA);
    if (!resistor) {
        for (int y = 232; y < 248; ++y)
            for (int x = 312; x < 328; ++x) frame[static_cast<std::size_t>(y) * 640 + x] = 0xFFFFFF;
        return frame;
    }
    HeadlessHost host;
    RunProgram(host);
    const ShownFrame& shown = host.framesAtKeyWaits.front();
    const auto argb = PaletteToArgb(shown.palette);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = argb[shown.frame.pixels[i]] & 0xFFFFFF;
    return frame;
}

// CPU time of all the process's threads, in nanoseconds.
long long CpuNs(pid_t pid)
{
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) return 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        long long ns = 0;
        if (schedstat >> ns) total += ns;
    }
    closedir(folder);
    return total;
}

long PeakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: measure_binary resistor|baseline PATH\n");
        return 2;
    }
    const bool resistor = std::strcmp(argv[1], "resistor") == 0;
    XSetErrorHandler(&IgnoreXError);
    Display* display = XOpenDisplay(nullptr);
    const FakeKeyFn fakeKey = LoadFakeKey();
    if (display == nullptr || fakeKey == nullptr) {
        std::fprintf(stderr, "measure_binary: needs an X display with XTEST\n");
        return 2;
    }
    const std::vector<std::uint32_t> expected = ExpectedFirstFrame(resistor);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(argv[2], argv[2], static_cast<char*>(nullptr));
        _exit(127);
    }
    // Exec to the first complete frame.
    Window window = 0;
    double firstFrameMs = -1;
    while (MsSince(start) < 10000) {
        if (window == 0) window = FindWindowOf(display, pid);
        if (window != 0 && Grab(display, window, 0, 0, 640, 480) == expected) {
            firstFrameMs = MsSince(start);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (firstFrameMs < 0) {
        std::fprintf(stderr, "measure_binary: no complete first frame\n");
        kill(pid, SIGKILL);
        return 1;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XWarpPointer(display, None, window, 0, 0, 0, 0, 5, 5);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // Key to screen: ↓ then ↑, each until the moved mark shows.
    const KeyCode down = XKeysymToKeycode(display, XK_Down), up = XKeysymToKeycode(display, XK_Up);
    std::vector<double> latencies;
    for (int i = 0; i < 50; ++i) {
        const bool goingDown = i % 2 == 0;
        // The decoder's cursor row: colour 2 at y 247, colour 1 at 229; the
        // baseline's square: its new top row.
        const int checkX = resistor ? 150 : 320, checkY = resistor ? (goingDown ? 247 : 229) : (goingDown ? 248 : 232);
        const auto t0 = Clock::now();
        fakeKey(display, goingDown ? down : up, True, 0);
        fakeKey(display, goingDown ? down : up, False, 0);
        XFlush(display);
        while (MsSince(t0) < 2000) {
            const auto pixel = Grab(display, window, checkX, checkY, 1, 1);
            if (!pixel.empty() && pixel[0] == 0xFFFFFF) break;
        }
        latencies.push_back(MsSince(t0));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    std::sort(latencies.begin(), latencies.end());

    // Idle: 10 s waiting for a key, once the audio device has been closed
    // after the last tone (2 s of silence).
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    const long long cpuBefore = CpuNs(pid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double idleCpuPercent = 100.0 * static_cast<double>(CpuNs(pid) - cpuBefore) / 10e9;
    const long peakRssKb = PeakRssKb(pid);

    const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    fakeKey(display, escape, True, 0);
    fakeKey(display, escape, False, 0);
    XFlush(display);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);

    std::printf("first_frame_ms %.1f\n", firstFrameMs);
    std::printf("key_latency_median_ms %.2f\n", latencies[latencies.size() / 2]);
    std::printf("idle_cpu_percent %.3f\n", idleCpuPercent);
    std::printf("peak_rss_kb %ld\n", peakRssKb);
    std::printf("exit_status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
