// The command line every host reads: what each option sets, and the one-line
// refusal of anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/command_line.h"

namespace {

// Lets a test write the arguments as a braced list. The program's own name is not among them, so
// an empty list is a start without options. The vector holds bare pointers, so the strings behind
// them must outlive the call.
CommandLine Parse(const std::vector<const char*>& arguments) { return ParseCommandLine(arguments); }

// One accepted command line. The expected options are the whole set, so a setting changed by
// mistake fails the row just as one left unset does. The name becomes part of the gtest name:
// letters, digits and underscores, and no two alike.
struct Accepted {
    const char* name;
    std::vector<const char*> arguments;
    HostOptions options;
};

class AcceptedCommandLine : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCommandLine, RunsWithTheseSettings)
{
    const CommandLine parsed = Parse(GetParam().arguments);
    // On failure the refusal text is printed, which tells why the parser did not accept the row.
    EXPECT_EQ(parsed.action, CommandLineAction::Run) << parsed.error;
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.options, GetParam().options);
}

// Builds the expected settings from the defaults plus one change, so a row states just what
// differs and follows a default that changes. The parameter is a plain function pointer: a lambda
// converts to it only while it captures nothing.
HostOptions With(void (*set)(HostOptions&))
{
    HostOptions options;
    set(options);
    return options;
}

// Values are tried both as a separate argument and joined by '=', and 1 and 16 are the ends of the
// range. "last_scaling_wins" expects plain defaults because 'sharp' is what the options start
// with: 'whole' is set first, then replaced.
INSTANTIATE_TEST_SUITE_P(
    Options, AcceptedCommandLine,
    ::testing::Values(
        Accepted{"none", {}, HostOptions{}},
        Accepted{"fullscreen", {"--fullscreen"}, With([](HostOptions& o) { o.fullscreen = true; })},
        Accepted{"mute", {"--mute"}, With([](HostOptions& o) { o.mute = true; })},
        Accepted{"ega", {"--ega"}, With([](HostOptions& o) { o.ega = true; })},
        Accepted{"stretch", {"--stretch"}, With([](HostOptions& o) { o.stretch = true; })},
        Accepted{"scale_apart", {"--scale", "1"}, With([](HostOptions& o) { o.scale = 1; })},
        Accepted{"scale_joined", {"--scale=3"}, With([](HostOptions& o) { o.scale = 3; })},
        Accepted{"scale_largest", {"--scale", "16"}, With([](HostOptions& o) { o.scale = 16; })},
        Accepted{"last_scale_wins", {"--scale", "2", "--scale=4"}, With([](HostOptions& o) { o.scale = 4; })},
        Accepted{"scaling_whole", {"--scaling", "whole"}, With([](HostOptions& o) { o.scaling = Scaling::Whole; })},
        Accepted{"scaling_joined", {"--scaling=whole"}, With([](HostOptions& o) { o.scaling = Scaling::Whole; })},
        Accepted{"last_scaling_wins", {"--scaling=whole", "--scaling", "sharp"}, HostOptions{}},
        Accepted{"scale_then_scaling", {"--scale=2", "--scaling=whole"}, With([](HostOptions& o) {
                     // Both must hold at once: reading the second option may not put the first
                     // back to its default.
                     o.scale = 2;
                     o.scaling = Scaling::Whole;
                 })},
        Accepted{"all", {"--ega", "--mute", "--scale", "2", "--fullscreen", "--stretch"}, With([](HostOptions& o) {
                     // The value pair stands between switches, so this row also fails if the 2 is
                     // taken for a stray argument or if reading stops after it.
                     o.ega = o.mute = o.fullscreen = o.stretch = true;
                     o.scale = 2;
                 })}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused command line, with the complete message expected for it, escapes included.
struct Refused {
    const char* name;
    std::vector<const char*> arguments;
    const char* error;
};

// Kept apart from the accepted rows because a fixture has one parameter type. The plain TEST of
// the same name below does not clash, since gtest registers these rows as
// Options/RefusedCommandLine.
class RefusedCommandLine : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLine, IsOneLineNamingTheOption)
{
    const CommandLine parsed = Parse(GetParam().arguments);
    EXPECT_EQ(parsed.action, CommandLineAction::Refuse);
    EXPECT_EQ(parsed.error, GetParam().error);
    // Holds the one-line rule by itself: if an expected text were written with a raw line break,
    // the comparison above would pass and this would still fail.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Options, RefusedCommandLine,
    ::testing::Values(
        Refused{"unknown", {"--bogus-flag"}, "resistor-decoder: unknown option '--bogus-flag' (see --help)"},
        Refused{"short", {"-f"}, "resistor-decoder: unknown option '-f' (see --help)"},
        Refused{"unknown_after_good", {"--mute", "--loud"}, "resistor-decoder: unknown option '--loud' (see --help)"},
        Refused{"prefix_of_an_option", {"--full"}, "resistor-decoder: unknown option '--full' (see --help)"},
        Refused{"value_on_a_switch", {"--mute=yes"}, "resistor-decoder: unknown option '--mute=yes' (see --help)"},
        Refused{"argument", {"file.txt"}, "resistor-decoder: unexpected argument 'file.txt' (see --help)"},
        Refused{"scaling_missing", {"--scaling"}, "resistor-decoder: option '--scaling' needs 'whole' or 'sharp' (see --help)"},
        Refused{"scaling_other", {"--scaling", "smooth"},
                "resistor-decoder: option '--scaling' needs 'whole' or 'sharp', not 'smooth' (see --help)"},
        Refused{"scaling_capitalised", {"--scaling=Whole"},
                "resistor-decoder: option '--scaling' needs 'whole' or 'sharp', not 'Whole' (see --help)"},
        Refused{"scaling_prefix", {"--scal=2"}, "resistor-decoder: unknown option '--scal=2' (see --help)"},
        Refused{"scale_missing", {"--scale"},
                "resistor-decoder: option '--scale' needs a whole number from 1 to 16 (see --help)"},
        Refused{"scale_zero", {"--scale", "0"},
                "resistor-decoder: option '--scale' needs a whole number from 1 to 16, not '0' (see --help)"},
        Refused{"scale_too_large", {"--scale=17"},
                "resistor-decoder: option '--scale' needs a whole number from 1 to 16, not '17' (see --help)"},
        Refused{"scale_not_whole", {"--scale", "1.5"},
                "resistor-decoder: option '--scale' needs a whole number from 1 to 16, not '1.5' (see --help)"},
        Refused{"scale_empty", {"--scale="},
                "resistor-decoder: option '--scale' needs a whole number from 1 to 16, not '' (see --help)"},
        Refused{"scale_negative", {"--scale", "-2"},
                "resistor-decoder: option '--scale' needs a whole number from 1 to 16, not '-2' (see --help)"},
        // What the terminal would act on is shown escaped, so the line can
        // neither drive the terminal nor become two lines.
        Refused{"escape_sequence_and_bell", {"--a\x1b[31mRED\a"},
                "resistor-decoder: unknown option '--a\\e[31mRED\\a' (see --help)"},
        Refused{"newline_and_carriage_return", {"--x\ny\rz"},
                "resistor-decoder: unknown option '--x\\ny\\rz' (see --help)"},
        Refused{"tab_and_delete", {"--\t\x7f"}, "resistor-decoder: unknown option '--\\t\\x7F' (see --help)"},
        Refused{"backslash_doubled", {"--a\\e"}, "resistor-decoder: unknown option '--a\\\\e' (see --help)"},
        Refused{"eight_bit_csi_byte", {"--\x9b" "2J"}, "resistor-decoder: unknown option '--\\x9B2J' (see --help)"},
        Refused{"c1_control_in_utf8", {"--\xc2\x9b" "2J"},
                "resistor-decoder: unknown option '--\\u009B2J' (see --help)"},
        Refused{"overlong_slash", {"--\xc0\xaf"}, "resistor-decoder: unknown option '--\\xC0\\xAF' (see --help)"},
        Refused{"surrogate", {"--\xed\xa0\x80"},
                "resistor-decoder: unknown option '--\\xED\\xA0\\x80' (see --help)"},
        Refused{"beyond_unicode", {"--\xf4\x90\x80\x80"},
                "resistor-decoder: unknown option '--\\xF4\\x90\\x80\\x80' (see --help)"},
        Refused{"sequence_cut_short", {"--\xd1"}, "resistor-decoder: unknown option '--\\xD1' (see --help)"},
        Refused{"right_to_left_override", {"--\xe2\x80\xae" "txt"},
                "resistor-decoder: unknown option '--\\u202Etxt' (see --help)"},
        Refused{"cyrillic_as_typed", {"--\xd1\x88\xd0\xba\xd0\xb0\xd0\xbb\xd0\xb0"},
                "resistor-decoder: unknown option '--\xd1\x88\xd0\xba\xd0\xb0\xd0\xbb\xd0\xb0' (see --help)"},
        Refused{"argument_with_newline", {"a\nb"}, "resistor-decoder: unexpected argument 'a\\nb' (see --help)"},
        Refused{"scale_value_with_escape", {"--scale", "\x1b[2J"},
                "resistor-decoder: option '--scale' needs a whole number from 1 to 16, not '\\e[2J' (see --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A long argument is cut after 80 columns of its shown form, never inside a
// character or an escape.
TEST(RefusedCommandLine, LongArgumentIsCutAfter80Columns)
{
    // Counts pieces, not bytes: 78 of a two-byte letter are 156 bytes but 78 columns.
    const auto repeat = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    // Takes the text as it is to be shown, already escaped and cut. It fits arguments that begin
    // with a dash, since others get a different message.
    const auto refusal = [](const std::string& shown) {
        return "resistor-decoder: unknown option '" + shown + "' (see --help)";
    };
    // The arguments are built at run time, so each case owns its string and keeps the pointer
    // given to the parser valid.
    struct Case {
        const char* name;
        std::string argument;
        std::string error;
    };
    // The dots come on top of the 80 columns and appear only when something was cut: "--" and 78
    // letters fit exactly and get none. In the last case "--" and 76 letters fill 78 columns, and
    // \x9B needs four more, so it is dropped whole and the line stops at 78.
    const Case cases[] = {
        {"80 columns, whole", "--" + repeat("y", 78), refusal("--" + repeat("y", 78))},
        {"100000 bytes", "--" + repeat("x", 99998), refusal("--" + repeat("x", 78) + "...")},
        {"two-byte letters, a column each", "--" + repeat("\xd1\x88", 100),
         refusal("--" + repeat("\xd1\x88", 78) + "...")},
        // "--" and 39 escapes of two columns make 80; the 40th does not fit.
        {"escapes", "--" + repeat("\x1b", 100), refusal("--" + repeat("\\e", 39) + "...")},
        {"an escape that would straddle the cut", "--" + repeat("x", 76) + "\x9b", refusal("--" + repeat("x", 76) + "...")},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse({c.argument.c_str()}).error, c.error) << c.name;
}

// Arguments count from left to right, and the first help option, version option or mistake decides
// the outcome.
TEST(CommandLineHelpAndVersion, WinOverEverythingAfterThem)
{
    EXPECT_EQ(Parse({"--help"}).action, CommandLineAction::ShowHelp);
    // The good switch before --help does not hold it back, and the unknown option after it is not
    // refused.
    EXPECT_EQ(Parse({"--mute", "--help", "--bogus"}).action, CommandLineAction::ShowHelp);
    EXPECT_EQ(Parse({"--version"}).action, CommandLineAction::ShowVersion);
    EXPECT_EQ(Parse({"--ega", "--version", "x"}).action, CommandLineAction::ShowVersion);
    // A wrong option before them is still refused.
    EXPECT_EQ(Parse({"--bogus", "--help"}).action, CommandLineAction::Refuse);
}

TEST(CommandLineHelpAndVersion, TextsNameEveryOptionAndTheVersion)
{
    const std::string usage = UsageText();
    EXPECT_TRUE(usage.starts_with("Usage: resistor-decoder [OPTION]...\n"));
    // Written as the help prints them: --scale is followed by its N, while for --scaling the name
    // alone is looked for.
    for (const char* option : {"--fullscreen", "--scale N", "--scaling", "--stretch", "--ega", "--mute", "--help", "--version"}) {
        // The line break and two spaces in front tie the option to the start of its own help line,
        // so a mention inside another description does not count. The space behind keeps a longer
        // name with the same beginning from passing.
        EXPECT_NE(usage.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
    // The bound --scale accepts, as the parser holds it.
    EXPECT_NE(usage.find("(1 to " + std::to_string(kLargestScale) + ")"), std::string::npos);
    EXPECT_EQ(usage.back(), '\n');
    // The literals are joined at compile time, so RESISTOR_VERSION has to be a macro that expands
    // to a string literal.
    EXPECT_EQ(VersionText(), "resistor-decoder " RESISTOR_VERSION "\n");
}

}  // namespace
