// The services the program calls on the PC: a beep as the speaker's tone on,
// a delay and tone off; console lines from the display code page into UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/services.h"
#include "test_support.h"

namespace {

TEST(Services, BeepIsToneOnDelayToneOffInThatOrder)
{
    HeadlessHost host;
    host.recordServiceCalls = true;
    SetCurrentHost(&host);
    Beep(5000, 50);
    SetCurrentHost(nullptr);
    EXPECT_EQ(host.serviceCalls, (std::vector<std::string>{"ToneOn 5000", "DelayMs 50", "ToneOff"}));
    EXPECT_EQ(host.tones, (std::vector<Tone>{{5000, 50}}));
    EXPECT_EQ(host.clockMs, 50u);
}

TEST(Services, ConsoleLinesGoOutInUtf8)
{
    HeadlessHost host;
    SetCurrentHost(&host);
    WriteConsoleLine("\x8F\xE0\xA8\xA2\xA5\xE2 \xF1 \xDF \xFD");
    SetCurrentHost(nullptr);
    EXPECT_EQ(host.consoleLines, (std::vector<std::string>{"Привет ё ± ″"}));
}

}  // namespace
