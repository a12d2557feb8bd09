// The program's life on the headless host: start-up, shutdown, failures.
#include <gtest/gtest.h>

#include "font/upper_font_hook.h"
#include "pc/bios_vectors.h"
#include "pc/graphics.h"
#include "scene/layout.h"
#include "scene/static_scene.h"
#include "shell/main_routine.h"
#include "test_support.h"

namespace {

// The offset word lies first and the segment word two bytes above it, the order in which a
// real-mode x86 vector is stored.
void SetUpperVector(FarPointer value)
{
    WriteVectorWord(kUpperGlyphVectorAddress, value.offset);
    WriteVectorWord(kUpperGlyphVectorAddress + 2, value.segment);
}

// The program built with a damaged display driver image, for one test.
struct DamagedDriverImage {
    DamagedDriverImage() { SetLinkedDriverSound(false); }
    // The setting outlives a single test, so it is put back in the destructor, which also runs
    // when a failed ASSERT leaves the test early.
    ~DamagedDriverImage() { SetLinkedDriverSound(true); }
    // Not copyable: the end of a copy would switch the sound driver back on while the first object
    // still counts on the damaged one.
    DamagedDriverImage(const DamagedDriverImage&) = delete;
    DamagedDriverImage& operator=(const DamagedDriverImage&) = delete;
};

TEST(ProgramLifecycle, EscAsFirstKeyEndsWithStatusZeroAndABlackScreen)
{
    // A known value is planted first, so that the check after the run can tell a restored vector
    // from one left by the program or by another test.
    const FarPointer before{0xFA6E, 0xF000};
    SetUpperVector(before);
    ProgramRun run = RunProgramWith(Keys("Q"));
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.host.screenOpen);
    EXPECT_EQ(ReadUpperGlyphVector(), before);
    EXPECT_TRUE(run.host.tones.empty());
    EXPECT_TRUE(run.host.consoleLines.empty());
    // One key wait means one recorded frame, the screen as it stood before Esc was read.
    ASSERT_EQ(run.host.framesAtKeyWaits.size(), 1u);

    // Colour 0 shows dark blue while the program runs, black at the end.
    const ShownFrame& start = run.host.framesAtKeyWaits[0];
    // The index stays 0 while the shown colour is dark blue, so the blue must come from the
    // palette and not from the pixels.
    EXPECT_EQ(PixelIndex(start, 320, 200), 0);
    EXPECT_EQ(PixelRgb(start, 320, 200), (Rgb{0, 0, 85}));
    const ShownFrame& last = run.host.lastPresented;
    // ASSERT stops at the first wrong pixel; EXPECT could print a failure for each pixel of the
    // screen.
    for (std::uint8_t pixel : last.frame.pixels) ASSERT_EQ(pixel, 0);
    EXPECT_EQ(PixelRgb(last, 0, 0), (Rgb{0, 0, 0}));
}

TEST(ProgramLifecycle, PaletteChangesShowOnEverythingDrawnBefore)
{
    ProgramRun run = RunProgramWith(Keys("Q"));
    const ShownFrame& start = run.host.framesAtKeyWaits[0];
    // Background beside the title and inside the frame, drawn before the
    // palette changes, shows dark blue.
    EXPECT_EQ(PixelRgb(start, 5, 5), (Rgb{0, 0, 85}));
    EXPECT_EQ(PixelRgb(start, 600, 50), (Rgb{0, 0, 85}));
    EXPECT_EQ(EgaToRgb(start.palette[3]), (Rgb{255, 170, 170}));
    EXPECT_EQ(EgaToRgb(start.palette[8]), (Rgb{255, 170, 0}));
    EXPECT_EQ(EgaToRgb(start.palette[13]), (Rgb{170, 85, 170}));
    // The body's pattern shows light pink pixels.
    bool pink = false;
    // The fill patterns repeat every 8 pixels, so 8 neighbours cover a whole repeat and the test
    // need not know where the pattern starts.
    for (int x = 200; x < 208; ++x) pink |= PixelRgb(start, x, 100) == Rgb{255, 170, 170};
    EXPECT_TRUE(pink);
}

TEST(ProgramLifecycle, NoGraphicsWritesOneLineAndStopsWithStatusOne)
{
    const FarPointer before{0x1234, 0x5678};
    SetUpperVector(before);
    // The run is built by hand because the display has to be taken away before RunProgram starts;
    // RunProgramWith would start it at once.
    ProgramRun run{HeadlessHost(Keys("Q"))};
    run.host.hasDisplay = false;
    run.status = RunProgram(run.host);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.host.consoleLines, (std::vector<std::string>{"BGI Error: Graphics not initialized (use InitGraph)"}));
    // The script holds an Esc, yet it must stay unread: the program stops before it asks for a
    // key.
    EXPECT_EQ(run.host.keysRead, 0u);
    EXPECT_EQ(ReadUpperGlyphVector(), before);  // given back on this path too
    EXPECT_EQ(layout, LayoutMetrics{});
}

// A refused driver alone is not fatal. The message is written, then the run goes on to the Esc and
// ends with status 0.
TEST(ProgramLifecycle, RefusedDriverIsReportedInUtf8AndTheRunGoesOn)
{
    const DamagedDriverImage damaged;
    ProgramRun run{HeadlessHost(Keys("Q"))};
    run.status = RunProgram(run.host);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.host.consoleLines, (std::vector<std::string>{" Ошибка инициализации графического режима !"}));
}

// Here the missing display makes the run fatal, hence status 1, and the driver's message must
// still come first.
TEST(ProgramLifecycle, RefusedDriverAndNoGraphicsGiveBothLinesInOrder)
{
    const DamagedDriverImage damaged;
    ProgramRun run{HeadlessHost(Keys("Q"))};
    run.host.hasDisplay = false;
    run.status = RunProgram(run.host);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.host.consoleLines,
              (std::vector<std::string>{" Ошибка инициализации графического режима !",
                                        "BGI Error: Graphics not initialized (use InitGraph)"}));
}

TEST(ProgramLifecycle, GlyphTableIsInstalledForTheWholeGraphicsRun)
{
    SetUpperVector({0x0000, 0x0000});
    ProgramRun run{HeadlessHost(Keys("Q"))};
    FarPointer seenDuringRun{};
    // Called at a key wait, in the middle of the run, the one moment when the installed vector can
    // be seen; by the time RunProgram returns it has been put back.
    run.host.onKeyWait = [&](std::size_t) { seenDuringRun = ReadUpperGlyphVector(); };
    run.status = RunProgram(run.host);
    EXPECT_EQ(seenDuringRun, kGlyphTableAddress);
    EXPECT_EQ(ReadUpperGlyphVector(), (FarPointer{0, 0}));
    EXPECT_TRUE(InterruptsEnabled());
}

TEST(ProgramLifecycle, ScriptRunningOutActsLikeAClosedWindow)
{
    ProgramRun run = RunProgramWith(Keys("RRDD"));  // no Esc: the host gives Esc once the script ends
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.host.screenOpen);
}

}  // namespace
