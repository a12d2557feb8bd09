#pragma once
// The few libX11 routines the desktop host calls itself, looked up in the
// libX11 that SDL has loaded at run time, so the program needs no X11 link
// of its own and still starts where there is no X11 at all.
#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct Xlib {
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    int (*ChangeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*Free)(void*) = nullptr;
    int (*MoveResizeWindow)(Display*, Window, int, int, unsigned, unsigned) = nullptr;
    int (*Flush)(Display*) = nullptr;
    int (*Sync)(Display*, Bool) = nullptr;
    Window (*RootOf)(Display*) = nullptr;
    // For drawing into a window whose visual SDL has no surface for.
    Status (*GetWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    XImage* (*CreateImage)(Display*, Visual*, unsigned, int, int, char*, unsigned, unsigned, int, int) = nullptr;
    int (*PutImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned) = nullptr;
    GC (*CreateGC)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
    int (*FreeGC)(Display*, GC) = nullptr;
    Status (*AllocColor)(Display*, Colormap, XColor*) = nullptr;
    int (*QueryColors)(Display*, Colormap, XColor*, int) = nullptr;
    int (*StoreColors)(Display*, Colormap, XColor*, int) = nullptr;
    int (*SetWindowColormap)(Display*, Window, Colormap) = nullptr;
    int (*InstallColormap)(Display*, Colormap) = nullptr;
    int (*(*SetErrorHandler)(int (*)(Display*, XErrorEvent*)))(Display*, XErrorEvent*) = nullptr;
    Status (*GetWMNormalHints)(Display*, Window, XSizeHints*, long*) = nullptr;
    void (*SetWMNormalHints)(Display*, Window, XSizeHints*) = nullptr;
    Bool (*CheckTypedWindowEvent)(Display*, Window, int, XEvent*) = nullptr;
    Pixmap (*CreatePixmap)(Display*, Drawable, unsigned, unsigned, unsigned) = nullptr;
    int (*FreePixmap)(Display*, Pixmap) = nullptr;
    int (*SetWindowBackgroundPixmap)(Display*, Window, Pixmap) = nullptr;
    bool loaded = false;
};

// Every routine found, or `loaded` false.
const Xlib& X11Library();

#endif
