// The window's record between runs: its text read back as written, damaged
// texts refused, and the rule of where the window opens again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/window_record.h"

namespace {

TEST(WindowRecord, ReadsBackWhatItWrites)
{
    // The places cover what a careless format would lose: negative coordinates, a window one pixel
    // in size, and sizes such as 2567x1931 that are no whole multiple of anything usual.
    for (const WindowPlace place : {WindowPlace{120, 80, 1280, 960}, WindowPlace{-1910, -4, 640, 480},
                                    WindowPlace{0, 0, 1, 1}, WindowPlace{3840, 2160, 2567, 1931}}) {
        const std::string text = FormatWindowRecord(place);
        // The parser returns an optional, so a text it refuses compares unequal here and fails
        // with the text printed, with no empty value read.
        EXPECT_EQ(ParseWindowRecord(text), place) << text;
        // The writer has to stay within the limit the reader sets, or a window's own record would
        // be refused at the next start.
        EXPECT_LE(text.size(), kLargestWindowRecord);
        EXPECT_EQ(text.back(), '\n');
    }
    // As Notepad would save it again: CRLF line ends, an empty line after.
    EXPECT_EQ(ParseWindowRecord("# resistor-decoder: where its window was when it last closed\r\nposition 5 -7\r\n"
                                "size 700 500\r\n\r\n"),
              (WindowPlace{5, -7, 700, 500}));
}

TEST(WindowRecord, DamagedTextIsNoRecord)
{
    // The same first line as in the readable text above. If it drifted from what the parser
    // expects, every case built on it would still pass, but for the wrong reason.
    const std::string head = "# resistor-decoder: where its window was when it last closed\n";
    // Most cases spoil a good record in one way, so each refusal points at one rule. The last one
    // is a good record followed by as many line ends as the limit allows bytes, so its length
    // exceeds the limit by the record itself.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"empty", ""},
        {"no first line", "position 10 20\nsize 640 480\n"},
        {"another first line", "# some other program\nposition 10 20\nsize 640 480\n"},
        {"cut after the position", head + "position 10 20\n"},
        {"cut inside the size", head + "position 10 20\nsize 640"},
        {"one number", head + "position 10\nsize 640 480\n"},
        {"three numbers", head + "position 10 20 30\nsize 640 480\n"},
        {"not a number", head + "position ten 20\nsize 640 480\n"},
        {"a number and more", head + "position 10px 20\nsize 640 480\n"},
        {"two spaces", head + "position 10  20\nsize 640 480\n"},
        {"a plus sign", head + "position +10 20\nsize 640 480\n"},
        {"lines swapped", head + "size 640 480\nposition 10 20\n"},
        {"no width", head + "position 10 20\nsize 0 480\n"},
        {"negative height", head + "position 10 20\nsize 640 -480\n"},
        {"too wide", head + "position 10 20\nsize 40000 480\n"},
        {"too far", head + "position 99999999999 20\nsize 640 480\n"},
        {"more after it", head + "position 10 20\nsize 640 480\nfullscreen 1\n"},
        {"too long", head + "position 10 20\nsize 640 480\n" + std::string(kLargestWindowRecord, '\n')},
    };
    for (const auto& [name, text] : damaged) EXPECT_EQ(ParseWindowRecord(text), std::nullopt) << name;
}

// Two screens side by side, the second one larger and a little lower.
const std::vector<WindowPlace> kScreens = {{0, 0, 1366, 768}, {1366, -200, 1920, 1200}};

struct Reopening {
    // Used as the test's name, so it may hold only letters, digits and underscores and has to be
    // unique in the list.
    const char* name;
    std::optional<WindowPlace> record;
    // A size asked for at this start replaces the recorded width and height; the recorded position
    // stays.
    std::optional<WindowSize> asked;
    // Empty when the record gives no usable place.
    std::optional<WindowPlace> opens;
};

class WhereTheWindowReopens : public ::testing::TestWithParam<Reopening> {};

TEST_P(WhereTheWindowReopens, AtItsRecordWhileAScreenShowsIt)
{
    EXPECT_EQ(PlaceToReopen(GetParam().record, kScreens, GetParam().asked), GetParam().opens);
}

// Covers columns 100 to 1100 and rows 50 to 750, wholly on the first screen, so a case that
// refuses it does so for another reason.
constexpr WindowPlace kOnFirst{100, 50, 1000, 700};

// The pairs close to a limit pin it down. A window at -900, 964 wide, leaves 64 columns on the
// first screen and is kept; one at -950, 1000 wide, leaves 50 and is not. A top at -30 is refused
// over the first screen, which begins at row 0, while -150 is fine on the second, which begins at
// -200. 1380x775 passes on a 1366x768 screen, 1920x1440 does not.
INSTANTIATE_TEST_SUITE_P(
    Records, WhereTheWindowReopens,
    ::testing::Values(
        Reopening{"no_record", std::nullopt, std::nullopt, std::nullopt},
        Reopening{"on_the_first_screen", kOnFirst, std::nullopt, kOnFirst},
        Reopening{"on_the_second_screen", WindowPlace{2000, -150, 1280, 960}, std::nullopt,
                  WindowPlace{2000, -150, 1280, 960}},
        Reopening{"across_both", WindowPlace{1000, 10, 800, 600}, std::nullopt, WindowPlace{1000, 10, 800, 600}},
        Reopening{"filling_a_screen", WindowPlace{0, 0, 1366, 768}, std::nullopt, WindowPlace{0, 0, 1366, 768}},
        Reopening{"with_its_frame_borders_past_the_sides", WindowPlace{-7, 0, 1380, 775}, std::nullopt,
                  WindowPlace{-7, 0, 1380, 775}},
        Reopening{"mostly_left_of_every_screen", WindowPlace{-900, 100, 964, 600}, std::nullopt,
                  WindowPlace{-900, 100, 964, 600}},
        Reopening{"on_a_screen_no_longer_there", WindowPlace{-1920, 0, 1280, 960}, std::nullopt, std::nullopt},
        Reopening{"too_little_of_its_top_on_a_screen", WindowPlace{-950, 100, 1000, 600}, std::nullopt, std::nullopt},
        Reopening{"its_top_above_every_screen", WindowPlace{100, -30, 640, 480}, std::nullopt, std::nullopt},
        Reopening{"its_top_at_a_screen_bottom", WindowPlace{100, 720, 640, 480}, std::nullopt, std::nullopt},
        Reopening{"below_every_screen", WindowPlace{100, 1200, 640, 480}, std::nullopt, std::nullopt},
        Reopening{"larger_than_its_screen", WindowPlace{0, 0, 1920, 1440}, std::nullopt, std::nullopt},
        Reopening{"a_scale_asked_for_keeps_the_place", kOnFirst, WindowSize{640, 480}, WindowPlace{100, 50, 640, 480}},
        Reopening{"a_scale_too_large_for_the_screen", kOnFirst, WindowSize{1920, 1440}, std::nullopt},
        Reopening{"a_scale_asked_for_without_a_record", std::nullopt, WindowSize{640, 480}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowRecord, NoScreenShowsNothing)
{
    // The same record reopens in the cases above, so the empty screen list alone decides this.
    EXPECT_EQ(PlaceToReopen(kOnFirst, {}), std::nullopt);
}

// Both values are passed in as arguments, so the test neither reads nor changes the real
// environment.
TEST(WindowRecord, DesktopPathFromTheXdgVariablesAlone)
{
    struct Case {
        // Null stands for a variable that is not set.
        const char* xdgStateHome;
        const char* home;
        std::string path;
    };
    // An absolute state directory wins and needs no home. A relative one is ignored as if unset,
    // and the path is then built from the home directory.
    for (const Case& c : {Case{"/home/ann/.state", "/home/ann", "/home/ann/.state/resistor-decoder/window"},
                          Case{nullptr, "/home/ann", "/home/ann/.local/state/resistor-decoder/window"},
                          Case{"", "/home/ann", "/home/ann/.local/state/resistor-decoder/window"},
                          Case{"relative/state", "/home/ann", "/home/ann/.local/state/resistor-decoder/window"},
                          Case{"/var/state", nullptr, "/var/state/resistor-decoder/window"},
                          Case{nullptr, nullptr, ""},
                          Case{nullptr, "", ""},
                          Case{"relative", "also/relative", ""}}) {
        // Null is swapped for a word before printing, because streaming a null character pointer
        // is undefined.
        EXPECT_EQ(DesktopWindowRecordPath(c.xdgStateHome, c.home), c.path)
            << (c.xdgStateHome ? c.xdgStateHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
