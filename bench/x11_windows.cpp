/*
 * Starts a program, finds its window by process id and gives it the keyboard focus, so that fake
 * key events can reach it. StartAndFocus forks the program and polls FindWindowOf, which walks the
 * window tree from the root. Windows can disappear during that walk, so a caller needs
 * IgnoreXError installed as the X error handler beforehand.
 */
#include "x11_windows.h"

#include <X11/Xatom.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

// XTEST's fake key events, from the library xdotool brings along.
FakeKeyFn LoadFakeKey()
{
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    return xtst ? reinterpret_cast<FakeKeyFn>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
}

namespace {

// The shown window of at least 640x480 whose _NET_WM_PID is pid, anywhere in
// the tree: under a window manager a program's window sits inside the
// manager's frame, and Wine gives a process small helper windows too.
Window FindWindowIn(Display* display, Window parentWindow, Atom pidAtom, pid_t pid)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, parentWindow, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success && data != nullptr) {
            XWindowAttributes attributes;
            // Xlib hands over a 32-bit property as an array of unsigned long, even where long has
            // 64 bits, hence the cast.
            if (items == 1 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid) &&
                XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                attributes.width >= 640 && attributes.height >= 480) {
                found = children[i];
            }
            XFree(data);
        }
        // Depth first: a window that fails the test is still searched, since a frame holds the
        // program's window as a child.
        if (found == 0) found = FindWindowIn(display, children[i], pidAtom, pid);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

Window FindWindowOf(Display* display, pid_t pid)
{
    // True means the atom is not created; if it does not exist yet, no window can carry the
    // property.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    return pidAtom == None ? 0 : FindWindowIn(display, DefaultRootWindow(display), pidAtom, pid);
}

// Xlib's default handler ends the process on a protocol error such as BadWindow.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

Window StartAndFocus(Display* display, char* const argv[], const char* who, pid_t& pid)
{
    pid = fork();
    if (pid == 0) {
        execv(argv[0], argv);
        // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    Window window = 0;
    for (const auto t0 = std::chrono::steady_clock::now();
         window == 0 && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(10);) {
        window = FindWindowOf(display, pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (window == 0) {
        std::fprintf(stderr, "%s: no window\n", who);
        kill(pid, SIGKILL);
        return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // Waits until the server has handled the focus request, so the pause below starts after it.
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return window;
}
