#pragma once
// What SDL2 does not do for an X11 window, done through the same libX11 that
// SDL itself loads at run time (so the program needs no X11 link of its own
// and still starts where there is no X11 at all): the legacy WM_NAME title,
// whether a window manager runs, moving the window ourselves when none does,
// and a quiet end of the window.
#include <SDL.h>

#include <string_view>

class X11Window {
public:
    // Nothing happens through a window that is not on X11.
    explicit X11Window(SDL_Window* window);
    bool OnX11() const { return display_ != nullptr; }

    // WM_NAME as compound text, which old tools read whatever the locale.
    void SetLegacyTitle(std::string_view utf8);
    bool WindowManagerRuns() const;
    // The smallest client area, as a size hint for the window manager, with
    // one round trip where SDL_SetWindowMinimumSize makes six (it syncs,
    // and moves and raises the window again). False where not on X11.
    bool SetMinimumSize(int width, int height);
    // Only for a bare X server: with a window manager it decides.
    void MoveResize(const SDL_Rect& rect);

private:
    void* display_ = nullptr;  // Display*
    unsigned long window_ = 0;  // Window
};

// SDL wakes its event wait with an event it sends to the window through a
// second X connection; one still on its way when the window is destroyed
// fails with BadWindow, and Xlib's default handler would end the program
// with status 1 (seen with --mute and Esc typed within a tone of the key
// before it, with every core busy). InstallX11ErrorFilter puts a handler in
// place that drops that one error while an X11WindowEnding lives and passes
// every other error on to the handler before it. It must come before SDL
// opens its displays: SDL puts back the handler it found when it closes them.
void InstallX11ErrorFilter();

// The errors of requests `first` to `last` (Xlib's serial numbers) on
// `display` (a Display*) dropped by that handler too, whenever they arrive:
// for requests whose failure leaves nothing to do, so that they need no
// round trip to find out.
void ForgiveX11Errors(void* display, unsigned long first, unsigned long last);
// Whether an error of the requests last forgiven has come.
bool X11ErrorForgiven();

// Held while the window is destroyed and SDL closes its X connections.
class X11WindowEnding {
public:
    X11WindowEnding();
    ~X11WindowEnding();
    X11WindowEnding(const X11WindowEnding&) = delete;
    X11WindowEnding& operator=(const X11WindowEnding&) = delete;
};
