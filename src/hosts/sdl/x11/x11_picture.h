#pragma once
// The picture put into an X11 window by Xlib, on every visual: the X server
// keeps the window's pixels, and the picture goes to it a strip of rows at a
// time from a buffer of those rows alone, so the program holds no image of
// the whole window (SDL's window surface was a 1.2 MB shared-memory image at
// 640x480, 4.7 MB at 2x). It also serves the visuals SDL has no window
// surface for: 30-bit deep colour, and 8-bit ones (SDL gives an 8-bit
// PseudoColor window an indexed surface whose colours the server never
// hears of). Each colour of the picture becomes the pixel value the
// window's visual shows it with: placed in the visual's channels
// (TrueColor, DirectColor with a linear ramp of our own), or a colormap
// cell allocated for it (PseudoColor, GrayScale, the static visuals).
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "hosts/picture_scaler.h"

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

    // The window's rows go in strips of this many: the one strip buffer
    // (its 0xAARRGGBB pixels, then in the same bytes the visual's pixel
    // values) takes 16 x 4 bytes a window column, 40 KB at 640 wide and
    // 120 KB at 1920, and a whole 640x480 window goes in 30 requests.
    static constexpr int kStripRows = 16;

    // Paints window rows `rows` of a window of that size with the picture of
    // `frame` where and as `place` says (PaintPictureStrip), and sends them.
    void Show(const Framebuffer& frame, const Palette& palette, PicturePlace place, int windowW, int windowH,
              WindowRows rows);

    // For the window's first showing: the picture painted into a pixmap of
    // the window's size and made the window's background, so the server
    // fills the window with it the moment the window is mapped, where the
    // window would otherwise show nothing of its own until the first paint
    // reached it. The server keeps the pixmap while it is the background.
    // Where it cannot make one, the errors are forgiven and the window is
    // mapped with no background. False where nothing was asked of the
    // server. BackgroundShown, once the window is mapped: true when the
    // server is known to have made the background (else a paint is due).
    // DropBackground puts back no background, as SDL made the window, so
    // nothing is tiled over a resized window.
    bool PaintIntoBackground(const Framebuffer& frame, const Palette& palette, PicturePlace place, int windowW,
                             int windowH);
    bool BackgroundShown() const;
    void DropBackground();

    // Drops the window's exposes that Xlib has read and SDL not yet seen:
    // the server sent them before the whole paint that is to follow, which
    // covers them. Reads what the connection holds; no round trip.
    void ForgetExposesBeforeWholePaint();

    // True where every colour shows as itself (the visual's channels); false
    // where each colour takes a colormap cell, of which an 8-bit map has 256
    // shared with every other window: a sharp picture's blends would take
    // them all, so such a window keeps whole pixels.
    bool ShowsAnyColour() const;

    struct State;

private:
    // Rows of the window's picture put into `target` (the window, or a
    // drawable of its size and depth), a strip at a time.
    void SendRows(unsigned long target, const Framebuffer& frame, const Palette& palette, PicturePlace place,
                  int windowW, int windowH, WindowRows rows);
    explicit X11Picture(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};
