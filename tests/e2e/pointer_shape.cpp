// Prints what the mouse pointer looks like right now, as the X server shows
// it: its size, its hot spot and a digest of its pixels, so the end-to-end
// tests can tell a hand from the arrow without knowing either's pixels.
//
//   pointer_shape        one line: "WxH hot X,Y DIGEST"
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::puts("pointer_shape: no X display");
        return 2;
    }
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::puts("pointer_shape: the X server has no XFIXES");
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::puts("pointer_shape: no cursor image");
        return 2;
    }
    // FNV-1a over the ARGB pixels (held in longs, 32 bits used).
    std::uint64_t digest = 1469598103934665603ull;
    for (int i = 0; i < image->width * image->height; ++i) {
        digest = (digest ^ (static_cast<std::uint64_t>(image->pixels[i]) & 0xFFFFFFFFu)) * 1099511628211ull;
    }
    std::printf("%dx%d hot %d,%d %016llx\n", image->width, image->height, image->xhot, image->yhot,
                static_cast<unsigned long long>(digest));
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
