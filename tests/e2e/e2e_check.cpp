// The end-to-end checker: compares the real window with the frame the
// headless host shows for the same key script, closes a window the way a
// window manager does, measures the tones in a raw sound capture, and gives
// the harness the X key names of a key script from the PC key table.
//
//   e2e_check compare WINDOW SCRIPT SCALE [MODE [X Y]]
//       the window shows SCRIPT's frame at SCALE times 640x480 (or at the
//       size SCALE when given as WxH), its top left
//       corner at (X, Y) (0, 0 if not given) and black around it; MODE is vga
//       (640x480, the default) or ega (640x350 rows shown at 4:3)
//   e2e_check compare-sharp WINDOW SCRIPT WxH [MODE [X Y]]
//       the same for a picture scaled sharp: each frame pixel's colour at
//       its centre, and the window as the hosts' sharp scaler paints it
//   e2e_check compare-bytes WINDOW BYTES    the same for key bytes ("13 0 71"), 640x480 at 1x
//   e2e_check compare-palette WINDOW SCRIPT SCALE [X Y]
//       the same in palette terms, on a server of any depth: each colour one
//       pixel value, no two the same, each showing its colour (palette_compare.h)
//   e2e_check first-sight PROGRAM [ARGS...]
//       starts PROGRAM, maps its window itself with the X server held and
//       reads it there: the window holds the start screen at 640x480 already,
//       before anything the program sends after its map can reach the server
//   e2e_check pixmap-refused W H            the server refuses a pixmap of W x H at the screen's depth
//   e2e_check visual CLASS DEPTH            the id of a visual ("PseudoColor" 8)
//   e2e_check keysyms SCRIPT                the X key names of a key script, for xdotool
//   e2e_check title WINDOW TEXT             WM_NAME, read as old tools read it, is TEXT
//   e2e_check close WINDOW                  send WM_DELETE_WINDOW
//   e2e_check remap WINDOW                  unmaps WINDOW and maps it again: it is exposed with none
//                                           of its pixels kept, and what it shows next is its own
//   e2e_check maximize WINDOW               ask the window manager to maximise it, as a taskbar does
//   e2e_check sound FILE EXPECT             FILE: s16 mono 48 kHz; EXPECT: "1000:1,5000:50";
//                                           every tone must last its length to the sample
//   e2e_check sound-span FILE               "START END SOUNDING": the sample where the first tone
//                                           starts, where the last one ends, how many are not silent
//   e2e_check autorepeat                    turns X autorepeat on and prints its delay and interval
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "key_script.h"
#include "palette_compare.h"
#include "pc/ega_colour.h"
#include "hosts/pc_keyboard.h"
#include "hosts/picture_scaler.h"
#include "hosts/headless/headless_host.h"
#include "shell/main_routine.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
};

bool Grab(Display* display, Window window, Picture& out)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    out.width = attributes.width;
    out.height = attributes.height;
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) out.rgb[static_cast<std::size_t>(y) * out.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    }
    XDestroyImage(image);
    return true;
}

// Key bytes written as decimal numbers between blanks: "13 0 71".
bool ParseBytes(const std::string& text, std::vector<std::uint8_t>& bytes)
{
    std::istringstream in(text);
    int value = 0;
    while (in >> value) {
        if (value < 0 || value > 255) return false;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return in.eof();
}

// The frame and palette the headless host shows once every one of the key bytes is in.
bool HeadlessShown(const std::vector<std::uint8_t>& bytes, ScreenMode mode, ShownFrame& out)
{
    HeadlessHost host(bytes, mode);
    RunProgram(host);
    if (host.framesAtKeyWaits.size() <= bytes.size()) return false;
    out = host.framesAtKeyWaits[bytes.size()];
    return true;
}

// The same as colours.
bool HeadlessFrame(const std::vector<std::uint8_t>& bytes, ScreenMode mode, Picture& out)
{
    ShownFrame shown;
    if (!HeadlessShown(bytes, mode, shown)) return false;
    const auto argb = PaletteToArgb(shown.palette);
    out.width = shown.frame.width;
    out.height = shown.frame.height;
    out.rgb.clear();
    for (const std::uint8_t index : shown.frame.pixels) out.rgb.push_back(argb[index & 15] & 0xFFFFFF);
    return true;
}

struct Placement {
    int x = 0, y = 0, w = 0, h = 0;  // where the picture goes in the window
    bool wholeWindow = true;         // the window is exactly the picture
};

// Empty when the window holds the frame at `place`, pixel for pixel, and
// black elsewhere. Window row y of the picture shows frame row
// y * frameHeight / h: 640x480 rows each `scale` times, 350 EGA rows spread
// over the 4:3 height as evenly as whole rows allow.
std::string Difference(const Picture& window, const Picture& frame, const Placement& place)
{
    const bool fits = place.wholeWindow ? window.width == place.w && window.height == place.h
                                        : window.width >= place.x + place.w && window.height >= place.y + place.h;
    if (!fits) {
        return "window is " + std::to_string(window.width) + "x" + std::to_string(window.height) + ", expected a " +
               std::to_string(place.w) + "x" + std::to_string(place.h) + " picture at (" + std::to_string(place.x) +
               ", " + std::to_string(place.y) + ")";
    }
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const bool inside = x >= place.x && x < place.x + place.w && y >= place.y && y < place.y + place.h;
            const int fx = inside ? static_cast<int>(static_cast<long long>(x - place.x) * frame.width / place.w) : -1;
            const int fy = inside ? static_cast<int>(static_cast<long long>(y - place.y) * frame.height / place.h) : -1;
            const std::uint32_t want = inside ? frame.rgb[static_cast<std::size_t>(fy) * frame.width + fx] : 0;
            const std::uint32_t got = window.rgb[static_cast<std::size_t>(y) * window.width + x];
            if (want != got) {
                char text[160];
                if (inside) {
                    std::snprintf(text, sizeof text, "window pixel (%d, %d) is #%06X, frame pixel (%d, %d) is #%06X", x,
                                  y, got, fx, fy, want);
                } else {
                    std::snprintf(text, sizeof text, "window pixel (%d, %d) is #%06X, outside the picture: not black", x,
                                  y, got);
                }
                return text;
            }
        }
    }
    return "";
}

// Empty when the window shows the frame sharp at `place`, exactly as the
// hosts' scaler paints it, black elsewhere; and, whatever that scaler
// does, the window pixel at each frame pixel's centre has that pixel's
// colour (every pixel keeps a solid core there).
std::string SharpDifference(const Picture& window, const ShownFrame& shown, const Placement& place)
{
    if (window.width < place.x + place.w || window.height < place.y + place.h) {
        return "window is " + std::to_string(window.width) + "x" + std::to_string(window.height) + ", too small for a " +
               std::to_string(place.w) + "x" + std::to_string(place.h) + " picture at (" + std::to_string(place.x) + ", " +
               std::to_string(place.y) + ")";
    }
    if (place.wholeWindow && (window.width != place.w || window.height != place.h)) {
        return "window is " + std::to_string(window.width) + "x" + std::to_string(window.height) + ", not the picture's size";
    }
    const Framebuffer& frame = shown.frame;
    const auto argb = PaletteToArgb(shown.palette);
    for (int fy = 0; fy < frame.height; ++fy) {
        for (int fx = 0; fx < frame.width; ++fx) {
            const int x = place.x + static_cast<int>((fx + 0.5) * place.w / frame.width);
            const int y = place.y + static_cast<int>((fy + 0.5) * place.h / frame.height);
            const std::uint32_t want = argb[frame.At(fx, fy) & 15] & 0xFFFFFF;
            const std::uint32_t got = window.rgb[static_cast<std::size_t>(y) * window.width + x];
            if (got != want) {
                char text[160];
                std::snprintf(text, sizeof text, "frame pixel (%d, %d) is #%06X, its core at (%d, %d) is #%06X", fx, fy, want,
                              x, y, got);
                return text;
            }
        }
    }
    std::vector<std::uint32_t> painted(static_cast<std::size_t>(window.width) * window.height);
    PaintPicture(frame, shown.palette, {{place.x, place.y, place.w, place.h}, PictureFilter::Sharp},
                 {painted.data(), window.width, window.height, window.width * 4});
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const std::uint32_t want = painted[static_cast<std::size_t>(y) * window.width + x] & 0xFFFFFF;
            const std::uint32_t got = window.rgb[static_cast<std::size_t>(y) * window.width + x];
            if (got != want) {
                char text[160];
                std::snprintf(text, sizeof text, "window pixel (%d, %d) is #%06X, the sharp picture has #%06X there", x, y,
                              got, want);
                return text;
            }
        }
    }
    return "";
}

// A window being resized can refuse a grab for a moment; we look again.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// `script` names the keys in messages; `bytes` are what they type.
int Compare(const char* windowId, const std::string& script, const std::vector<std::uint8_t>& bytes,
            std::string modeName, Placement place, PictureFilter filter = PictureFilter::Nearest)
{
    XSetErrorHandler(&IgnoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::puts("compare: no X display");
        return 2;
    }
    const Window window = std::strtoul(windowId, nullptr, 0);
    const bool ega = modeName == "ega";
    const ScreenMode mode = ega ? ScreenMode{640, 350} : ScreenMode{640, 480};
    Picture frame;
    ShownFrame shown;
    if (!HeadlessFrame(bytes, mode, frame) || !HeadlessShown(bytes, mode, shown)) {
        std::puts("compare: the headless run did not wait for a key after these bytes");
        return 2;
    }
    if (filter == PictureFilter::Sharp) modeName += " sharp";
    // The window may still be catching up with the last key: look again for a while.
    std::string difference = "no screenshot";
    for (int attempt = 0; attempt < 40; ++attempt) {
        Picture shot;
        if (Grab(display, window, shot)) {
            difference = filter == PictureFilter::Sharp ? SharpDifference(shot, shown, place) : Difference(shot, frame, place);
            if (difference.empty()) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XCloseDisplay(display);
    if (!difference.empty()) {
        std::printf("compare \"%s\" (%s) %dx%d at (%d, %d): %s\n", script.c_str(), modeName.c_str(), place.w, place.h,
                    place.x, place.y, difference.c_str());
        return 1;
    }
    std::printf("compare \"%s\" (%s) %dx%d at (%d, %d): the window equals the headless frame\n", script.c_str(),
                modeName.c_str(), place.w, place.h, place.x, place.y);
    return 0;
}

// The same in palette terms, for a server of any depth (palette_compare.h).
int ComparePalette(const char* windowId, const std::string& script, const std::vector<std::uint8_t>& bytes,
                   const DrawRect& place)
{
    XSetErrorHandler(&IgnoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::puts("compare-palette: no X display");
        return 2;
    }
    const Window window = std::strtoul(windowId, nullptr, 0);
    ShownFrame shown;
    if (!HeadlessShown(bytes, ScreenMode{640, 480}, shown)) {
        std::puts("compare-palette: the headless run did not wait for a key after these bytes");
        return 2;
    }
    std::string difference = "no screenshot", found;
    for (int attempt = 0; attempt < 40; ++attempt) {
        difference = PaletteDifference(display, window, shown.frame, shown.palette, place, found);
        if (difference.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XCloseDisplay(display);
    std::printf("compare-palette \"%s\" %dx%d at (%d, %d): %s; %s\n", script.c_str(), place.w, place.h, place.x,
                place.y, difference.empty() ? "the window shows the headless frame" : difference.c_str(),
                found.c_str());
    return difference.empty() ? 0 : 1;
}

// The _NET_WM_PID of a window, or 0.
long WindowPid(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
        pid = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) XFree(data);
    return pid;
}

// Maps the program's window itself, as a window manager that holds the
// server while it maps a window does, and reads it before the grab ends:
// nothing the program sends after asking for the map can reach the server
// first. It sets no _NET_SUPPORTING_WM_CHECK, so the program takes it for
// a bare X server.
int FirstSight(char** program)
{
    XSetErrorHandler(&IgnoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::puts("first-sight: no X display");
        return 2;
    }
    Picture frame;
    if (!HeadlessFrame({}, ScreenMode{640, 480}, frame)) {
        std::puts("first-sight: the headless run did not wait for a key");
        XCloseDisplay(display);
        return 2;
    }
    // Every map and configure of a window on the screen comes to us as a
    // request, from before the program starts.
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    const pid_t pid = fork();
    if (pid < 0) {
        std::puts("first-sight: cannot start the program");
        XCloseDisplay(display);
        return 2;
    }
    if (pid == 0) {
        execv(program[0], program);
        _exit(127);
    }
    std::string verdict = "no window of the program was mapped within 10 s";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool seen = false, held = false;
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        if (XPending(display) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& asked = event.xconfigurerequest;
            XWindowChanges changes{asked.x, asked.y, asked.width, asked.height, asked.border_width, asked.above, asked.detail};
            XConfigureWindow(display, asked.window, static_cast<unsigned>(asked.value_mask), &changes);
            continue;
        }
        if (event.type != MapRequest) continue;
        const Window window = event.xmaprequest.window;
        XGrabServer(display);
        XMapWindow(display, window);
        if (WindowPid(display, window) == pid) {
            seen = true;
            Picture shot;
            if (!Grab(display, window, shot)) {
                verdict = "the mapped window could not be read";
            } else {
                const std::string difference = Difference(shot, frame, Placement{0, 0, 640, 480, true});
                held = difference.empty();
                verdict = held ? "as it was mapped, the window held the start screen"
                               : "as it was mapped, the window held no start screen: " + difference;
            }
        }
        XUngrabServer(display);
        XSync(display, False);
    }
    XCloseDisplay(display);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("first-sight: %s\n", verdict.c_str());
    return held ? 0 : 1;
}

bool pixmapRefused = false;
int NotePixmapRefused(Display*, XErrorEvent* error)
{
    pixmapRefused = pixmapRefused || error->error_code == BadAlloc;
    return 0;
}

int PixmapRefused(int width, int height)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::puts("pixmap-refused: no X display");
        return 2;
    }
    XSetErrorHandler(&NotePixmapRefused);
    const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), static_cast<unsigned>(DefaultDepth(display, 0)));
    XSync(display, False);
    if (!pixmapRefused) XFreePixmap(display, pixmap);
    XCloseDisplay(display);
    std::printf("pixmap-refused: the server %s a %dx%d pixmap\n", pixmapRefused ? "refuses" : "makes", width, height);
    return pixmapRefused ? 0 : 1;
}

// The id of a visual of this class ("PseudoColor"...) and depth, for
// SDL_VIDEO_X11_WINDOW_VISUALID.
int VisualId(const std::string& className, int depth)
{
    const std::pair<const char*, int> classes[] = {{"StaticGray", StaticGray}, {"GrayScale", GrayScale},
                                                   {"StaticColor", StaticColor}, {"PseudoColor", PseudoColor},
                                                   {"TrueColor", TrueColor}, {"DirectColor", DirectColor}};
    int visualClass = -1;
    for (const auto& [name, value] : classes) {
        if (className == name) visualClass = value;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || visualClass < 0) return 2;
    XVisualInfo info{};
    const bool found = XMatchVisualInfo(display, DefaultScreen(display), depth, visualClass, &info) != 0;
    XCloseDisplay(display);
    if (!found) return 1;
    std::printf("0x%lx\n", info.visualid);
    return 0;
}

int Close(const char* windowId)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    const Window window = std::strtoul(windowId, nullptr, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}

// X servers keep a covered window's pixels now (Xvfb's backing store), but
// never an unmapped one's: mapped again, the window (with no background of
// its own, as SDL makes it) shows what lay under it, the root's pattern,
// until its program paints it again.
int Remap(const char* windowId)
{
    XSetErrorHandler(&IgnoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::puts("remap: no X display");
        return 2;
    }
    const Window window = std::strtoul(windowId, nullptr, 0);
    auto mapState = [&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display, window, &attributes) != 0 ? attributes.map_state : -1;
    };
    auto await = [&](int state) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (mapState() == state) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };
    XUnmapWindow(display, window);
    XSync(display, False);
    const bool unmapped = await(IsUnmapped);
    XMapWindow(display, window);
    XSync(display, False);
    const bool mapped = await(IsViewable);
    XCloseDisplay(display);
    if (!unmapped || !mapped) {
        std::printf("remap: the window was %s\n", !unmapped ? "never unmapped" : "not mapped again");
        return 1;
    }
    std::puts("remap: the window was unmapped and mapped again");
    return 0;
}

// The window manager's _NET_WM_STATE request, adding both maximised states.
int Maximize(const char* windowId)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::strtoul(windowId, nullptr, 0);
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 2;  // from a pager or taskbar
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}

constexpr int kSamplesPerMs = 48;  // the capture is 48 kHz

struct ToneSeen {
    double frequencyHz;
    std::size_t lengthSamples;
};

std::vector<std::int16_t> ReadSamples(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample;
    while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

// A tone is a run of samples that are not silent: the square wave never
// passes through zero.
std::vector<ToneSeen> TonesIn(const std::vector<std::int16_t>& samples)
{
    std::vector<ToneSeen> tones;
    std::size_t i = 0;
    while (i < samples.size()) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        int risingEdges = 0;
        std::size_t firstEdge = 0, lastEdge = 0;
        for (; i < samples.size() && samples[i] != 0; ++i) {
            if (i > start && samples[i - 1] < 0 && samples[i] > 0) {
                if (risingEdges == 0) firstEdge = i;
                lastEdge = i;
                ++risingEdges;
            }
        }
        const std::size_t length = i - start;
        // From the rising edges where there are two or more, else from the
        // length of the one period there is.
        const double frequency = risingEdges >= 2 ? 48000.0 * (risingEdges - 1) / static_cast<double>(lastEdge - firstEdge)
                                                  : 48000.0 / static_cast<double>(length);
        tones.push_back({frequency, length});
    }
    return tones;
}

int Sound(const char* path, const std::string& expect)
{
    struct Wanted {
        double frequencyHz;
        long lengthMs;
    };
    std::vector<Wanted> wanted;
    for (std::size_t at = 0; at < expect.size();) {
        std::size_t comma = expect.find(',', at);
        if (comma == std::string::npos) comma = expect.size();
        const std::string item = expect.substr(at, comma - at);
        const std::size_t colon = item.find(':');
        wanted.push_back({std::stod(item.substr(0, colon)), std::stol(item.substr(colon + 1))});
        at = comma + 1;
    }
    const auto tones = TonesIn(ReadSamples(path));
    int failures = 0;
    if (tones.size() != wanted.size()) {
        std::printf("sound: %zu tones, expected %zu\n", tones.size(), wanted.size());
        ++failures;
    }
    long worstErrorSamples = 0;
    for (std::size_t k = 0; k < tones.size() && k < wanted.size(); ++k) {
        const long expectedSamples = wanted[k].lengthMs * kSamplesPerMs;
        const long errorSamples = static_cast<long>(tones[k].lengthSamples) - expectedSamples;
        worstErrorSamples = std::max(worstErrorSamples, std::labs(errorSamples));
        const bool frequencyOk = std::fabs(tones[k].frequencyHz - wanted[k].frequencyHz) <= 0.02 * wanted[k].frequencyHz;
        std::printf("sound: tone %zu: %.1f Hz for %zu samples (expected %.0f Hz for %ld samples, %ld ms)%s\n", k + 1,
                    tones[k].frequencyHz, tones[k].lengthSamples, wanted[k].frequencyHz, expectedSamples,
                    wanted[k].lengthMs, frequencyOk && errorSamples == 0 ? "" : "  <- off");
        failures += !(frequencyOk && errorSamples == 0);
    }
    std::printf("sound: worst length error %ld samples\n", worstErrorSamples);
    return failures == 0 ? 0 : 1;
}

int SoundSpan(const char* path)
{
    const auto samples = ReadSamples(path);
    std::size_t start = samples.size(), end = 0, sounding = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) continue;
        start = std::min(start, i);
        end = i + 1;
        ++sounding;
    }
    if (sounding == 0) start = 0;
    std::printf("%zu %zu %zu\n", start, end, sounding);
    return 0;
}

// WM_NAME as an old tool reads it: through Xlib's text property decoding,
// in a UTF-8 locale.
int Title(const char* windowId, const std::string& expected)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::puts("title: no X display");
        return 2;
    }
    const Window window = std::strtoul(windowId, nullptr, 0);
    // The program sets it once its first frame is up: look again for a while.
    std::string got, type;
    for (int attempt = 0; attempt < 40 && got != expected; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        got = "(no WM_NAME)";
        XTextProperty property{};
        if (XGetWMName(display, window, &property) == 0 || property.value == nullptr) continue;
        char** list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(display, &property, &list, &count) == Success && count == 1) got = list[0];
        if (list != nullptr) XFreeStringList(list);
        char* typeName = XGetAtomName(display, property.encoding);
        type = "title: WM_NAME is " + std::string(typeName) + ", " + std::to_string(property.nitems) + " bytes";
        XFree(typeName);
        XFree(property.value);
    }
    XCloseDisplay(display);
    if (!type.empty()) std::puts(type.c_str());
    if (got != expected) {
        std::printf("title: WM_NAME reads \"%s\", expected \"%s\"\n", got.c_str(), expected.c_str());
        return 1;
    }
    std::printf("title: WM_NAME reads as the title\n");
    return 0;
}

// The key script's letters through the one key table, so the harness has no
// alphabet of its own.
int Keysyms(const std::string& script)
{
    std::vector<PcKey> keys;
    if (!KeyScriptKeys(script, keys)) {
        std::fprintf(stderr, "keysyms: bad key script \"%s\"\n", script.c_str());
        return 2;
    }
    std::string names;
    for (const PcKey key : keys) {
        if (!names.empty()) names += ' ';
        names += XKeysymOfPcKey(key);
    }
    std::printf("%s\n", names.c_str());
    return 0;
}

// X servers differ in whether autorepeat starts on; the tests of held keys
// need it on, with the server's own delay and interval.
int Autorepeat()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::puts("autorepeat: no X display");
        return 2;
    }
    XAutoRepeatOn(display);
    XKeyboardState state{};
    XGetKeyboardControl(display, &state);
    unsigned delayMs = 0, intervalMs = 0;
    const bool rateKnown = XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delayMs, &intervalMs);
    XCloseDisplay(display);
    if (state.global_auto_repeat != AutoRepeatModeOn) {
        std::puts("autorepeat: cannot turn it on");
        return 1;
    }
    if (rateKnown) std::printf("autorepeat on, delay %u ms, interval %u ms\n", delayMs, intervalMs);
    else std::puts("autorepeat on");
    return 0;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: e2e_check compare[-sharp] WINDOW SCRIPT SCALE [vga|ega [X Y]] | compare-bytes WINDOW BYTES |\n"
                 "                 compare-palette WINDOW SCRIPT SCALE [X Y] | visual CLASS DEPTH |\n"
                 "                 keysyms SCRIPT | title WINDOW TEXT | close WINDOW | remap WINDOW | maximize WINDOW |\n"
                 "                 sound FILE EXPECT | sound-span FILE | autorepeat | first-sight PROGRAM [ARGS...] |\n"
                 "                 pixmap-refused W H\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    const bool sharp = command == "compare-sharp";
    if ((command == "compare" || sharp) && (argc == 5 || argc == 6 || argc == 8)) {
        // SCALE is a whole multiple of 640x480, or the picture's size as WxH.
        const int scale = std::atoi(argv[4]);
        int width = 640 * scale, height = 480 * scale;
        if (int w = 0, h = 0; std::sscanf(argv[4], "%dx%d", &w, &h) == 2) {
            width = w;
            height = h;
        }
        const std::string mode = argc >= 6 ? argv[5] : "vga";
        if (width < 1 || height < 1 || (mode != "vga" && mode != "ega")) return Usage();
        Placement place{0, 0, width, height, argc != 8};
        if (argc == 8) {
            place.x = std::atoi(argv[6]);
            place.y = std::atoi(argv[7]);
        }
        std::vector<std::uint8_t> bytes;
        if (!ParseKeyScript(argv[3], bytes)) {
            std::printf("compare: not a key script: %s\n", argv[3]);
            return 2;
        }
        return Compare(argv[2], argv[3], bytes, mode, place, sharp ? PictureFilter::Sharp : PictureFilter::Nearest);
    }
    if (command == "compare-bytes" && argc == 4) {
        std::vector<std::uint8_t> bytes;
        if (!ParseBytes(argv[3], bytes)) {
            std::printf("compare-bytes: not key bytes: %s\n", argv[3]);
            return 2;
        }
        return Compare(argv[2], std::string("bytes ") + argv[3], bytes, "vga", Placement{0, 0, 640, 480, true});
    }
    if (command == "compare-palette" && (argc == 5 || argc == 7)) {
        const int scale = std::atoi(argv[4]);
        std::vector<std::uint8_t> bytes;
        if (scale < 1 || !ParseKeyScript(argv[3], bytes)) return Usage();
        const DrawRect place{argc == 7 ? std::atoi(argv[5]) : 0, argc == 7 ? std::atoi(argv[6]) : 0, 640 * scale,
                                 480 * scale};
        return ComparePalette(argv[2], argv[3], bytes, place);
    }
    if (command == "visual" && argc == 4) return VisualId(argv[2], std::atoi(argv[3]));
    if (command == "title" && argc == 4) return Title(argv[2], argv[3]);
    if (command == "keysyms" && argc == 3) return Keysyms(argv[2]);
    if (command == "close" && argc == 3) return Close(argv[2]);
    if (command == "remap" && argc == 3) return Remap(argv[2]);
    if (command == "maximize" && argc == 3) return Maximize(argv[2]);
    if (command == "sound" && argc == 4) return Sound(argv[2], argv[3]);
    if (command == "sound-span" && argc == 3) return SoundSpan(argv[2]);
    if (command == "autorepeat" && argc == 2) return Autorepeat();
    if (command == "first-sight" && argc >= 3) return FirstSight(argv + 2);
    if (command == "pixmap-refused" && argc == 4) return PixmapRefused(std::atoi(argv[2]), std::atoi(argv[3]));
    return Usage();
}
