// A sixth host needs only its folder: this one is built from the shared host
// support alone (the command line, the lifetime watch, the key queue, the
// row painter and the picture's place, the tone scheduler), with no SDL and
// no platform library, and runs the real program. Its screen shows what the
// headless host's frames show for the same keys, placed by the shared rule;
// its speaker plays the program's tones to the sample; SIGTERM ends the run
// in order, with the status of Esc.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include "hosts/posix/lifetime_watch.h"
#include "memory_host.h"
#include "shell/main_routine.h"
#include "test_support.h"
#include "tone_segments.h"

namespace {

long ThreadCount()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator{});
}

// The screen a host shows for `shown`, painted whole at `place`.
std::vector<std::uint32_t> Painted(const ShownFrame& shown, PicturePlace place)
{
    std::vector<std::uint32_t> screen(MemoryHost::kScreenWidth * MemoryHost::kScreenHeight);
    PaintPicture(shown.frame, shown.palette, place,
                 {screen.data(), MemoryHost::kScreenWidth, MemoryHost::kScreenHeight, MemoryHost::kScreenWidth * 4});
    return screen;
}

TEST(SixthHost, RunsTheProgramFromTheSharedPartsAlone)
{
    const std::vector<const char*> arguments = {"--ega", "--scaling=whole"};
    const CommandLine commandLine = ParseCommandLine(arguments);
    ASSERT_EQ(commandLine.action, CommandLineAction::Run) << commandLine.error;
    MemoryHost host(commandLine.options);
    const long threadsBefore = ThreadCount();
    StartLifetimeWatch(std::chrono::seconds(30), "", 1, [&host] { host.AskToClose(); });
    // The watch's thread waits for the window: a second thread before the
    // toolkit starts makes every stdio call of its start-up take a lock.
    EXPECT_EQ(ThreadCount(), threadsBefore);

    int status = -1;
    std::thread program([&] { status = RunProgram(host); });
    const std::vector<std::uint32_t> atStart = host.ScreenAtKeyWait();
    EXPECT_EQ(ThreadCount(), threadsBefore + 2);  // the program's and, with the window up, the watch's
    host.Type(PcKey::ArrowRight);
    host.ScreenAtKeyWait();
    host.Type(PcKey::Space);
    const std::vector<std::uint32_t> afterPaint = host.ScreenAtKeyWait();
    // The user stops it from outside, as a service manager would.
    kill(getpid(), SIGTERM);
    program.join();
    EXPECT_EQ(status, 0);

    // The same keys on the headless host: its frames at the first key wait
    // and at the one after Space, as this host's screen must show them (the
    // EGA mode at 1x, whole pixels, on black, as the options asked).
    const ProgramRun expected = RunProgramWith(Keys("RS"), kEgaMode);
    ASSERT_GE(expected.host.framesAtKeyWaits.size(), 3u);
    const PicturePlace place = host.Place();
    EXPECT_EQ(place.rect, (DrawRect{80, 60, 640, 480}));
    EXPECT_EQ(place.filter, PictureFilter::Nearest);
    EXPECT_TRUE(atStart == Painted(expected.host.framesAtKeyWaits[0], place));
    EXPECT_TRUE(afterPaint == Painted(expected.host.framesAtKeyWaits[2], place));
    EXPECT_FALSE(atStart == afterPaint);
    EXPECT_EQ(afterPaint[0], kBarColour);

    // Every tone the headless host counted, here as samples, to the sample.
    std::vector<ToneCase> tones;
    for (const Tone& tone : expected.host.tones) tones.push_back({tone.frequencyHz, tone.durationMs, 0});
    ASSERT_FALSE(tones.empty());
    ExpectExactTones(host.Sound(), tones);
}

}  // namespace
