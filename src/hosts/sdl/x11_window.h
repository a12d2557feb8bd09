#pragma once
// What SDL2 does not do for an X11 window, done through the same libX11 that
// SDL itself loads at run time (so the program needs no X11 link of its own
// and still starts where there is no X11 at all): the legacy WM_NAME title,
// whether a window manager runs, and moving the window ourselves when none
// does.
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
    // Only for a bare X server: with a window manager it decides.
    void MoveResize(const SDL_Rect& rect);

private:
    void* display_ = nullptr;  // Display*
    unsigned long window_ = 0;  // Window
};
