#include "hosts/posix/lifetime_watch.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How long the orderly end may take after a signal before the signal's own
// default ends the program: short enough that a signal always ends it within
// a second, long enough for closing a box, the window and the audio device
// (20 to 400 ms with every core busy; SDL's ALSA back end alone takes 100 ms
// to stop its device-watching thread).
constexpr auto kOrderlyEndGrace = std::chrono::milliseconds(600);

enum class Stage { Starting, Running, Ending };

struct Watch {
    sigset_t signals;  // SIGINT and SIGTERM, but for one the program was started ignoring
    // Held while a quit request is posted and while the stage changes, so
    // the window is never destroyed under a request being posted to it.
    std::mutex mutex;
    Stage stage = Stage::Starting;
    Clock::time_point startupDeadline;
    std::function<void()> onStartupTimeout;
    std::function<void()> askToClose;
    int timeoutStatus = 1;
    int pendingSignal = 0;               // the signal whose orderly end is under way
    Clock::time_point orderlyDeadline;   // when that end has taken too long
};

// Made once and never freed: the watch's thread runs until the process ends,
// after main has returned too.
Watch* watch = nullptr;

// SIGINT and SIGTERM, leaving out one the program was started ignoring (a
// shell ignores SIGINT for the commands it starts in the background): that
// one stays ignored, as it would in any program.
sigset_t StopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        if (sigaction(signalNumber, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
        sigaddset(&signals, signalNumber);
    }
    return signals;
}

// The signal's default action, so a shell sees the program ended by it.
[[noreturn]] void EndBySignal(int signalNumber)
{
    std::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);  // not reached: the default action ends the process
}

timespec Until(Clock::time_point deadline)
{
    const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds);
    return timespec{static_cast<std::time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

void WatchLoop()
{
    const sigset_t signals = watch->signals;
    for (;;) {
        bool timed = false;
        Clock::time_point deadline;
        {
            const std::lock_guard lock(watch->mutex);
            if (watch->stage == Stage::Starting) {
                timed = true;
                deadline = watch->startupDeadline;
            } else if (watch->pendingSignal != 0) {
                timed = true;
                deadline = watch->orderlyDeadline;
            }
        }
        int got = 0;
        if (timed) {
            const timespec wait = Until(deadline);
            got = sigtimedwait(&signals, nullptr, &wait);
        } else {
            got = sigwaitinfo(&signals, nullptr);
        }
        if (got < 0 && errno == EINTR) continue;
        const std::lock_guard lock(watch->mutex);
        if (got < 0) {
            // A deadline passed, unless the stage moved on meanwhile.
            if (watch->stage == Stage::Starting && Clock::now() >= watch->startupDeadline) {
                watch->onStartupTimeout();
                _exit(watch->timeoutStatus);
            }
            if (watch->pendingSignal != 0 && Clock::now() >= watch->orderlyDeadline) EndBySignal(watch->pendingSignal);
            continue;
        }
        if (watch->stage == Stage::Running && watch->pendingSignal == 0) {
            watch->pendingSignal = got;
            watch->orderlyDeadline = Clock::now() + kOrderlyEndGrace;
            watch->askToClose();
            continue;
        }
        EndBySignal(got);
    }
}

}  // namespace

void StartLifetimeWatch(std::chrono::milliseconds startupBound, std::function<void()> onStartupTimeout,
                        int timeoutStatus, std::function<void()> askToClose)
{
    if (watch != nullptr) return;
    // Every thread made from here on inherits the blocked signals, so only
    // the watch's thread takes them.
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    watch = new Watch;
    watch->signals = signals;
    watch->startupDeadline = Clock::now() + startupBound;
    watch->onStartupTimeout = std::move(onStartupTimeout);
    watch->timeoutStatus = timeoutStatus;
    watch->askToClose = std::move(askToClose);
    std::thread(WatchLoop).detach();
}

void LifetimeWindowShown()
{
    if (watch == nullptr) return;
    const std::lock_guard lock(watch->mutex);
    if (watch->stage == Stage::Starting) watch->stage = Stage::Running;
}

void LifetimeWindowClosing()
{
    if (watch == nullptr) return;
    const std::lock_guard lock(watch->mutex);
    watch->stage = Stage::Ending;
}
