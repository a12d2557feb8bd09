#pragma once
// What the benchmarks that drive the real binary in an X server share:
// XTEST's fake key events, finding the program's window, and an X error
// handler that lets a window vanish under a query.
#include <X11/Xlib.h>
#include <sys/types.h>

using FakeKeyFn = int (*)(Display*, unsigned int, Bool, unsigned long);
// Null when libXtst cannot be loaded.
FakeKeyFn LoadFakeKey();
// The shown window of at least 640x480 whose _NET_WM_PID is pid; 0 if none.
Window FindWindowOf(Display* display, pid_t pid);
int IgnoreXError(Display*, XErrorEvent*);
// Starts the program (argv, null-terminated, argv[0] its path) and waits up
// to 10 s for its window, lets it settle for 1 s and gives it the focus.
// On success pid is the program's; on failure (0) the program is killed and
// a line naming `who` is on stderr.
Window StartAndFocus(Display* display, char* const argv[], const char* who, pid_t& pid);
