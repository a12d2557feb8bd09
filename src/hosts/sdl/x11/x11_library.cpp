/*
 * The first call fills a table of libX11 function pointers, and later calls return that same
 * table. Callers check `loaded` before using a pointer, since a failed lookup leaves some of them
 * null.
 */
#include "hosts/sdl/x11/x11_library.h"

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function)
{
    // The cast takes its type from the table's field, so the compiler cannot compare that
    // signature with the library's routine; a wrong declaration shows only when called.
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

}  // namespace

const Xlib& X11Library()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const Xlib lib = [] {
        Xlib x;
        void* library = SDL_LoadObject("libX11.so.6");  // kept for the life of the process, as SDL keeps it
        if (library == nullptr) return x;
        // The chain stops at the first miss: without XSync, the pointers up to Flush are set,
        // those from Sync on are null, and `loaded` is false. A routine added to the table needs
        // its lookup here too, or its pointer stays null while `loaded` is true.
        x.loaded = Find(library, "XInternAtom", x.InternAtom) && Find(library, "XChangeProperty", x.ChangeProperty) &&
                   Find(library, "XGetWindowProperty", x.GetWindowProperty) && Find(library, "XFree", x.Free) &&
                   Find(library, "XMoveResizeWindow", x.MoveResizeWindow) && Find(library, "XFlush", x.Flush) &&
                   Find(library, "XSync", x.Sync) && Find(library, "XDefaultRootWindow", x.RootOf) &&
                   Find(library, "XGetWindowAttributes", x.GetWindowAttributes) &&
                   Find(library, "XCreateImage", x.CreateImage) && Find(library, "XPutImage", x.PutImage) &&
                   Find(library, "XCreateGC", x.CreateGC) && Find(library, "XFreeGC", x.FreeGC) &&
                   Find(library, "XAllocColor", x.AllocColor) && Find(library, "XQueryColors", x.QueryColors) &&
                   Find(library, "XStoreColors", x.StoreColors) &&
                   Find(library, "XSetWindowColormap", x.SetWindowColormap) &&
                   Find(library, "XInstallColormap", x.InstallColormap) &&
                   Find(library, "XSetErrorHandler", x.SetErrorHandler) &&
                   Find(library, "XGetWMNormalHints", x.GetWMNormalHints) &&
                   Find(library, "XSetWMNormalHints", x.SetWMNormalHints) &&
                   Find(library, "XCheckTypedWindowEvent", x.CheckTypedWindowEvent) &&
                   Find(library, "XCreatePixmap", x.CreatePixmap) && Find(library, "XFreePixmap", x.FreePixmap) &&
                   Find(library, "XSetWindowBackgroundPixmap", x.SetWindowBackgroundPixmap);
        return x;
    }();
    return lib;
}

#endif
