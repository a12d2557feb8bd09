#pragma once
// A host's guard for the two things its one thread cannot do
// while it sits inside its toolkit (SDL's start-up, an event wait): give up
// on a display that never answers, and answer SIGINT and SIGTERM:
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
// Until the window is up a timer keeps the bound and the signals' handlers
// end the program themselves; a thread of the watch's own, started as the
// window comes up, takes the signals the handlers pass on from then on.
// A signal the program was started ignoring (a shell ignores SIGINT for the
// commands it starts in the background) stays ignored.
// Without StartLifetimeWatch (the host's tests) the other calls do nothing.
#include <chrono>
#include <functional>
#include <string_view>

// Call before the toolkit starts. When the window is not up within
// `startupBound`, `timeoutLine` is written to stdout as a line and the
// process ends with `timeoutStatus`, whatever the main thread is waiting
// for. `askToClose` runs on the watch's thread for a signal during the run:
// it must wake the host's event wait with a close request (as the window's
// close button would), and be safe to call from any thread.
void StartLifetimeWatch(std::chrono::milliseconds startupBound, std::string_view timeoutLine, int timeoutStatus,
                        std::function<void()> askToClose);

// The window is up: from now on a signal asks for the orderly end.
void LifetimeWindowShown();

// The window is going (or never came): a signal ends the program at once,
// and the start-up bound no longer applies. Returns once no quit request is
// being posted, so the window can be destroyed safely.
void LifetimeWindowClosing();
