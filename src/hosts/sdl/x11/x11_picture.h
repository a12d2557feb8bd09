#pragma once
// The picture put into an X11 window by Xlib, for a window SDL cannot draw
// into: SDL 2 has no window surface (and no software renderer) for a 30-bit
// deep-colour visual or for 8-bit ones, and gives an 8-bit PseudoColor
// window an indexed surface whose colours the server never hears of. Each
// colour of the picture becomes the pixel value the window's visual shows
// it with: placed in the visual's channels (TrueColor, DirectColor with a
// linear ramp of our own), or a colormap cell allocated for it (PseudoColor,
// GrayScale, the static visuals).
#include <SDL.h>

#include <cstdint>
#include <memory>

// A DirectColor window's colormap made to show each channel's values as an
// even ramp, whichever way the picture goes into the window.
void EvenOutColourRamps(SDL_Window* window);

// A window of a colormap of its own shows its colours only while that
// colormap is installed on the screen. A window manager installs the map of
// the window it gives the focus; where none runs (a bare X server, a kiosk)
// nobody does, and an 8-bit DirectColor window's 14 colours came out as 6
// greys of the server's default map: the window installs its map itself.
void InstallColormapWhereNoWindowManager(SDL_Window* window);

class X11Picture {
public:
    // Null where the window is not on X11 or its visual cannot be drawn into.
    static std::unique_ptr<X11Picture> For(SDL_Window* window);
    ~X11Picture();
    X11Picture(const X11Picture&) = delete;
    X11Picture& operator=(const X11Picture&) = delete;

    // Shows a 32-bit 0xAARRGGBB image at the window's top left; the alpha
    // byte is ignored. Only rows firstRow to firstRow + rowCount - 1 are
    // converted and sent when the window kept its size; all of them
    // otherwise.
    void Show(const std::uint32_t* argb, int width, int height, int pitchBytes, int firstRow, int rowCount);

    // True where every colour shows as itself (the visual's channels); false
    // where each colour takes a colormap cell, of which an 8-bit map has 256
    // shared with every other window: a sharp picture's blends would take
    // them all, so such a window keeps whole pixels.
    bool ShowsAnyColour() const;

    struct State;

private:
    explicit X11Picture(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};
