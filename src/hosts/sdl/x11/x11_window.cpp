/*
 * Reaches the X connection and window id that SDL holds for a window, and sends Xlib requests on
 * them directly. The constructor fetches both or leaves the display null, and the methods test
 * that before they touch Xlib. Apart from them stands one process-wide error handler, steered by
 * the atomics below: X11WindowEnding raises a flag, ForgiveX11Errors sets a range of request
 * numbers, and the handler swallows what matches either. Without SDL's X11 driver the same
 * functions are built as stubs that answer as for a window not on X11.
 */
#include "hosts/sdl/x11/x11_window.h"

#include <SDL_syswm.h>

#include <atomic>
#include <string>

#include "hosts/sdl/x11/compound_text.h"
#include "hosts/sdl/x11/x11_library.h"

#if defined(SDL_VIDEO_DRIVER_X11)

#include <X11/Xproto.h>

namespace {

const Xlib& Lib() { return X11Library(); }

int (*handlerBefore)(Display*, XErrorEvent*) = nullptr;
std::atomic<bool> windowEnding{false};
// Errors are read on whichever thread reads a connection (SDL's wake-up
// connection is flushed from its audio thread), and each connection numbers
// its requests itself.
std::atomic<Display*> forgivenDisplay{nullptr};
// First above last makes the range empty, so no serial number matches before the first
// ForgiveX11Errors.
std::atomic<unsigned long> forgivenFirst{1}, forgivenLast{0};  // none yet
std::atomic<bool> forgivenOne{false};

int DropLateWakeups(Display* display, XErrorEvent* error)
{
    // Both codes must match: a BadWindow from another kind of request still reaches the handler
    // before.
    if (windowEnding && error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    if (display == forgivenDisplay && error->serial >= forgivenFirst && error->serial <= forgivenLast) {
        forgivenOne = true;
        return 0;
    }
    return handlerBefore != nullptr ? handlerBefore(display, error) : 0;
}

}  // namespace

X11Window::X11Window(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to know its layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    if (!Lib().loaded) return;
    display_ = info.info.x11.display;
    window_ = info.info.x11.window;
}

void X11Window::SetLegacyTitle(std::string_view utf8)
{
    if (!OnX11()) return;
    auto* display = static_cast<Display*>(display_);
    const std::string text = CompoundTextOf(utf8);
    const Atom compoundText = Lib().InternAtom(display, "COMPOUND_TEXT", False);
    for (const char* property : {"WM_NAME", "WM_ICON_NAME"}) {
        Lib().ChangeProperty(display, window_, Lib().InternAtom(display, property, False), compoundText, 8,
                             PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                             static_cast<int>(text.size()));
    }
    Lib().Flush(display);
}

bool X11Window::WindowManagerRuns() const
{
    // Off X11 the answer is yes, so a caller does not take on a window manager's work there.
    if (!OnX11()) return true;
    auto* display = static_cast<Display*>(display_);
    // An EWMH window manager names its check window on the root window.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = Lib().GetWindowProperty(display, Lib().RootOf(display),
                                               Lib().InternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                               False, AnyPropertyType, &type, &format, &count, &after, &data);
    // A missing property still returns Success, so the count decides; data may be set even for an
    // empty property, and is freed whatever the answer.
    const bool found = status == Success && data != nullptr && count == 1;
    if (data != nullptr) Lib().Free(data);
    return found;
}

bool X11Window::SetMinimumSize(int width, int height)
{
    if (!OnX11()) return false;
    auto* display = static_cast<Display*>(display_);
    // The hints SDL gave the window stay; only the smallest size joins them.
    XSizeHints hints{};
    long supplied = 0;
    // Setting the hints replaces the whole property, so the present ones are read first; if there
    // are none, the zeroed struct carries the smallest size alone.
    Lib().GetWMNormalHints(display, window_, &hints, &supplied);
    hints.min_width = width;
    hints.min_height = height;
    hints.flags |= PMinSize;
    Lib().SetWMNormalHints(display, window_, &hints);
    Lib().Flush(display);
    return true;
}

void X11Window::MoveResize(const SDL_Rect& rect)
{
    // X refuses a window of zero width or height, and a negative one would turn huge in the
    // unsigned casts.
    if (!OnX11() || rect.w <= 0 || rect.h <= 0) return;
    auto* display = static_cast<Display*>(display_);
    Lib().MoveResizeWindow(display, window_, rect.x, rect.y, static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
    Lib().Flush(display);
}

void InstallX11ErrorFilter()
{
    static bool installed = false;
    // A second installation would get this very handler back as the one before it, and passing an
    // error on would then recurse without end.
    if (installed || SDL_getenv("DISPLAY") == nullptr || !Lib().loaded) return;
    handlerBefore = Lib().SetErrorHandler(&DropLateWakeups);
    installed = true;
}

void ForgiveX11Errors(void* display, unsigned long first, unsigned long last)
{
    // The same display and first request mean the range is only being extended: 10 to 12 made 10
    // to 15 keeps an error already seen at 11. Any other range replaces the old one and starts
    // with none seen.
    if (forgivenDisplay != display || forgivenFirst != first) forgivenOne = false;
    forgivenDisplay = static_cast<Display*>(display);
    forgivenFirst = first;
    forgivenLast = last;
}

bool X11ErrorForgiven() { return forgivenOne; }

// A flag, not a count: one object lives at a time, since the first to end switches the dropping
// off.
X11WindowEnding::X11WindowEnding() { windowEnding = true; }
X11WindowEnding::~X11WindowEnding() { windowEnding = false; }

#else  // an SDL built without X11

X11Window::X11Window(SDL_Window*) {}
void X11Window::SetLegacyTitle(std::string_view) {}
bool X11Window::WindowManagerRuns() const { return true; }
bool X11Window::SetMinimumSize(int, int) { return false; }
void X11Window::MoveResize(const SDL_Rect&) {}
void InstallX11ErrorFilter() {}
void ForgiveX11Errors(void*, unsigned long, unsigned long) {}
bool X11ErrorForgiven() { return false; }
X11WindowEnding::X11WindowEnding() {}
X11WindowEnding::~X11WindowEnding() {}

#endif
