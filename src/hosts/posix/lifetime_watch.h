#pragma once
// A host's guard for the two things its one thread cannot do
// while it sits inside its toolkit (SDL's start-up, an event wait): give up
// on a display that never answers, and answer SIGINT and SIGTERM. A thread of its own takes both signals and
// watches the clock:
//
//   start-up (until the window is up)   a signal ends the program at once, as
//                                       the signal's default does; past the
//                                       bound, the no-display line and its status
//   the run (the window is up)          a signal closes the window as its close
//                                       button does (an orderly end, status 0);
//                                       an end that takes too long, or a second
//                                       signal, ends it at once
//   the end (the window going away)     a signal ends it at once
//
// A signal the program was started ignoring (a shell ignores SIGINT for the
// commands it starts in the background) stays ignored.
// Without StartLifetimeWatch (the host's tests) the other calls do nothing.
#include <chrono>
#include <functional>

// Call before any other thread exists (a library's threads then inherit
// the blocked signals). `onStartupTimeout` runs on the watch's thread when
// the window is not up within `startupBound`; the process then ends with
// `timeoutStatus`, whatever the main thread is waiting for. `askToClose`
// runs on the watch's thread for a signal during the run: it must wake the
// host's event wait with a close request (as the window's close button
// would), and be safe to call from any thread.
void StartLifetimeWatch(std::chrono::milliseconds startupBound, std::function<void()> onStartupTimeout,
                        int timeoutStatus, std::function<void()> askToClose);

// The window is up: from now on a signal asks for the orderly end.
void LifetimeWindowShown();

// The window is going (or never came): a signal ends the program at once,
// and the start-up bound no longer applies. Returns once no quit request is
// being posted, so the window can be destroyed safely.
void LifetimeWindowClosing();
