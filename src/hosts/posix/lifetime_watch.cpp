#include "hosts/posix/lifetime_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How long the orderly end may take after a signal before the signal's own
// default ends the program: short enough that a signal always ends it within
// a second, long enough for closing a box, the window and the audio device
// (20 to 400 ms with every core busy; SDL's ALSA back end alone takes 100 ms
// to stop its device-watching thread).
constexpr auto kOrderlyEndGrace = std::chrono::milliseconds(600);

enum Stage : int { Starting, Running, Ending };

// What the signal handlers read: plain atomics, safe in a handler.
std::atomic<int> stage{Starting};
std::atomic<bool> threadRuns{false};
int signalPipe[2] = {-1, -1};  // the handlers write a signal's number; the thread reads it
// The no-display line as written on the start-up bound, made before any
// handler can need it.
std::string timeoutText;
int timeoutExitStatus = 1;

struct Watch {
    // Held while a quit request is posted and while the stage changes, so
    // the window is never destroyed under a request being posted to it.
    std::mutex mutex;
    std::function<void()> askToClose;
};

// Made once and never freed: the watch's thread runs until the process ends,
// after main has returned too.
Watch* watch = nullptr;

// The signal's default action, so a shell sees the program ended by it. In
// a handler the signal is blocked until the handler returns, and is taken
// then.
void EndBySignal(int signalNumber)
{
    std::signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

// A signal before the window is up or while it goes ends the program at
// once; while it is up the thread asks for the orderly end.
void OnStopSignal(int signalNumber)
{
    if (threadRuns.load() && stage.load() == Running) {
        const int saved = errno;
        const auto byte = static_cast<unsigned char>(signalNumber);
        [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
        errno = saved;
        return;
    }
    EndBySignal(signalNumber);
}

// The start-up bound passed with the window not up.
void OnStartupBound(int)
{
    if (stage.load() != Starting) return;
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, timeoutText.data(), timeoutText.size());
    _exit(timeoutExitStatus);
}

void SetStartupTimer(std::chrono::milliseconds bound)
{
    const auto ms = std::max<long long>(0, bound.count());
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(ms / 1000);
    timer.it_value.tv_usec = static_cast<suseconds_t>(ms % 1000 * 1000);
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void WatchLoop()
{
    int pendingSignal = 0;  // the signal whose orderly end is under way
    Clock::time_point orderlyDeadline;
    for (;;) {
        int timeoutMs = -1;
        if (pendingSignal != 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(orderlyDeadline - Clock::now());
            timeoutMs = static_cast<int>(std::max<long long>(0, left.count()));
        }
        pollfd readable{signalPipe[0], POLLIN, 0};
        const int ready = poll(&readable, 1, timeoutMs);
        if (ready < 0) continue;  // EINTR: a handler ran on this thread
        if (ready == 0) {
            // The orderly end has taken too long.
            EndBySignal(pendingSignal);
            _exit(128 + pendingSignal);  // not reached: the default action ends the process
        }
        unsigned char byte = 0;
        if (read(signalPipe[0], &byte, 1) != 1) continue;
        const std::lock_guard lock(watch->mutex);
        if (stage.load() == Running && pendingSignal == 0) {
            pendingSignal = byte;
            orderlyDeadline = Clock::now() + kOrderlyEndGrace;
            watch->askToClose();
            continue;
        }
        // A second signal, or one as the window goes: at once.
        EndBySignal(byte);
        _exit(128 + byte);
    }
}

}  // namespace

void StartLifetimeWatch(std::chrono::milliseconds startupBound, std::string_view timeoutLine, int timeoutStatus,
                        std::function<void()> askToClose)
{
    if (watch != nullptr) return;
    watch = new Watch;
    watch->askToClose = std::move(askToClose);
    timeoutText = std::string(timeoutLine) + (timeoutLine.empty() ? "" : "\n");
    timeoutExitStatus = timeoutStatus;
    if (pipe2(signalPipe, O_CLOEXEC) != 0) signalPipe[0] = signalPipe[1] = -1;
    if (signalPipe[1] >= 0) fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);  // a handler never waits
    // SIGINT and SIGTERM, but for one the program was started ignoring (a
    // shell ignores SIGINT for the commands it starts in the background):
    // that one stays ignored, as it would in any program.
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        if (sigaction(signalNumber, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = &OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signalNumber, &action, nullptr);
    }
    struct sigaction bound {};
    bound.sa_handler = &OnStartupBound;
    sigemptyset(&bound.sa_mask);
    bound.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &bound, nullptr);
    SetStartupTimer(startupBound);
}

void LifetimeWindowShown()
{
    if (watch == nullptr || stage.load() != Starting) return;
    SetStartupTimer(std::chrono::milliseconds(0));  // disarmed
    {
        const std::lock_guard lock(watch->mutex);
        stage = Running;
    }
    // The thread starts only now: a second thread makes every stdio call in
    // the process take a lock, and SDL's start-up reads the X compose table
    // a character at a time (about 10 ms more of the start with the thread).
    if (signalPipe[0] >= 0 && !threadRuns.exchange(true)) std::thread(WatchLoop).detach();
}

void LifetimeWindowClosing()
{
    if (watch == nullptr) return;
    SetStartupTimer(std::chrono::milliseconds(0));
    const std::lock_guard lock(watch->mutex);
    stage = Ending;
}
