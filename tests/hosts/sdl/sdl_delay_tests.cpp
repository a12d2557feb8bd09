// The desktop host's delay on SDL's real event wait, with SDL's dummy video
// and audio drivers, so no display or sound card is needed. The bounds are
// generous, so they hold with every core busy: a delay blocks for at least
// its length and returns within a quarter of a second after it, and it
// waits rather than spins.
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "hosts/sdl/sdl_host.h"

namespace {

// Sets an environment variable for the length of a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct DelayCase {
    std::uint16_t delayMs;
    bool whileATone;  // the delay of a Beep: the tone's stop is scheduled first
};

void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.delayMs << " ms" << (c.whileATone ? " with a tone" : ""); }

// The host with its window open on SDL's dummy drivers.
class SdlHostOnDummyDrivers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenMode best;
        ASSERT_TRUE(host.OpenScreen(best)) << "SDL's dummy video driver did not start: " << SDL_GetError();
    }
    void TearDown() override { host.CloseScreen(); }

    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    SdlHost host;
};

class SdlHostDelay : public SdlHostOnDummyDrivers, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SdlHostDelay, BlocksForItsLengthWithoutSpinning)
{
    const DelayCase& c = GetParam();
    if (c.whileATone) {
        host.ToneOn(1000);
        host.ToneLength(c.delayMs);
    }
    const double cpuBeforeMs = ThreadCpuMs();
    const auto before = std::chrono::steady_clock::now();
    host.DelayMs(c.delayMs);
    const auto after = std::chrono::steady_clock::now();
    const double cpuMs = ThreadCpuMs() - cpuBeforeMs;
    if (c.whileATone) host.ToneOff();
    const double elapsedMs = std::chrono::duration<double, std::milli>(after - before).count();
    // SDL's clock and this one may run a hair apart; half a millisecond is room enough.
    EXPECT_GE(elapsedMs, c.delayMs - 0.5);
    EXPECT_LE(elapsedMs, c.delayMs + 250.0);
    // A waiting thread uses next to no CPU; a spinning one uses all of the delay.
    if (c.delayMs >= 50) {
        EXPECT_LT(cpuMs, 0.25 * c.delayMs) << "the delay used " << cpuMs << " ms of CPU";
    }
}

TEST_F(SdlHostOnDummyDrivers, ManyShortDelaysAddUp)
{
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) host.DelayMs(1);
    const double elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    EXPECT_GE(elapsedMs, 50 - 0.5);
    EXPECT_LE(elapsedMs, 50 + 500.0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SdlHostDelay,
                         ::testing::Values(DelayCase{1, false}, DelayCase{5, false}, DelayCase{50, false},
                                           DelayCase{200, false}, DelayCase{1, true}, DelayCase{100, true},
                                           DelayCase{200, true}));

}  // namespace
