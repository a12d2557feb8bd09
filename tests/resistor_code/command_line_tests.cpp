// resistor-code as a user meets it: the real binary, its arguments, the
// locale's variables (and nothing else inherited), its lines on stdout and
// stderr and its exit status, in English and in Russian; --json read back
// with a JSON reader of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json_value.h"
#include "run_tool.h"

namespace {

// The locales the tool is run in; ru_RU.UTF-8 need not be installed.
const std::vector<std::string> kEnglish{"LANG=C"};
const std::vector<std::string> kRussian{"LANG=ru_RU.UTF-8"};

// One run that must succeed, with out as the whole of stdout including its last newline. The name
// becomes part of the test's name, so within a suite it must be unique and hold only letters,
// digits and underscores.
struct Answer {
    const char* name;
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
    std::string out;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Answer. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class Answers : public ::testing::TestWithParam<Answer> {};

// The three checks are exact: an extra blank line on stdout, or a warning on stderr beside a right
// answer, fails the case.
TEST_P(Answers, GoToStdoutWithStatusZero)
{
    const ToolRun run = RunResistorCode(GetParam().arguments, GetParam().environment);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, "");
}

// Yellow violet red is 47·10² = 4700 Ω, and gold's 5 % of that is 235 Ω, hence 4465 to 4935.
// Several spellings of the same four colours share this text, so a change of wording is made once
// here and once in the Russian twin.
const std::string kYellowVioletRedGold =
    "4.7 kΩ ±5%\n"
    "range: 4.465 kΩ to 4.935 kΩ\n"
    "series: E24, as ±5% implies; also in E6, E12, E192\n"
    "letter code: 4K7J (in Cyrillic 4К7И)\n";
// Beyond the words, Russian output has a decimal comma, spaces around ± and before the percent
// sign, and the Cyrillic letter code first with the Latin one in brackets.
const std::string kYellowVioletRedGoldRussian =
    "4,7 кОм ± 5 %\n"
    "диапазон: от 4,465 кОм до 4,935 кОм\n"
    "ряд: E24, как положено при ± 5 %; входит также в E6, E12, E192\n"
    "буквенный код: 4К7И (латиницей 4K7J)\n";

// Brown black red silver is 1000 Ω ± 100 Ω, and its lower end stays 0.9 kΩ instead of turning into
// 900 Ω. Yellow yellow red is 4400 Ω, which lies between the E24 steps 43 and 47, so both
// neighbours are named. Brown black black red brown is 100·10² = 10 kΩ; reversed it is 120·10⁰ =
// 120 Ω, also at 1 %. Of the two, 100 is an E96 value and 120 is not, which settles the verdict on
// the last line.
INSTANTIATE_TEST_SUITE_P(
    Colours, Answers,
    ::testing::Values(
        Answer{"english_names", kEnglish, {"yellow", "violet", "red", "gold"}, kYellowVioletRedGold},
        Answer{"iec_codes_any_case", kEnglish, {"YE", "vt", "Rd", "gd"}, kYellowVioletRedGold},
        Answer{"russian_names_in_english", kEnglish, {"жёлтый", "Фиолетовый", "КРАСНЫЙ", "золотистый"},
               kYellowVioletRedGold},
        Answer{"russian", kRussian, {"желтый", "фиолетовый", "красный", "золотой"}, kYellowVioletRedGoldRussian},
        Answer{"mixed_in_one_line", kRussian, {"ye", "violet", "красный", "Золотистый"}, kYellowVioletRedGoldRussian},
        Answer{"options_end", kEnglish, {"--", "yellow", "violet", "red", "gold"}, kYellowVioletRedGold},
        Answer{"range_in_the_values_unit", kRussian, {"коричневый", "чёрный", "красный", "серебристый"},
               "1,0 кОм ± 10 %\n"
               "диапазон: от 0,9 кОм до 1,1 кОм\n"
               "ряд: E12, как положено при ± 10 %; входит также в E6, E24, E48, E96, E192\n"
               "буквенный код: 1К0С (латиницей 1K0K)\n"},
        Answer{"not_in_its_series", kEnglish, {"yellow", "yellow", "red", "gold"},
               "4.4 kΩ ±5%\n"
               "range: 4.18 kΩ to 4.62 kΩ\n"
               "series: not in E24, which ±5% implies; nearest 4.3 kΩ and 4.7 kΩ\n"
               "letter code: 4K4J (in Cyrillic 4К4И)\n"},
        Answer{"other_end_valid_too", kEnglish, {"brown", "black", "black", "red", "brown"},
               "10.0 kΩ ±1%\n"
               "range: 9.9 kΩ to 10.1 kΩ\n"
               "series: E96, as ±1% implies; also in E6, E12, E24, E48, E192\n"
               "letter code: 10KF (in Cyrillic 10КР)\n"
               "other end: brown red black black brown reads 120 Ω ±1%, a valid code too; "
               "this reading's value is the standard one\n"},
        // Latin has no letter for 0.2 %: the percentage follows the code.
        Answer{"no_latin_tolerance_letter", kEnglish, {"brown", "black", "red", "blue"},
               "1.0 kΩ ±0.2%\n"
               "range: 0.998 kΩ to 1.002 kΩ\n"
               "series: E192, as ±0.2% implies; also in E6, E12, E24, E48, E96\n"
               "letter code: 1K0 ±0.2% (in Cyrillic 1К0У)\n"
               "other end: blue red black brown reads 62 Ω ±1%, a valid code too; "
               "this reading's value is the standard one\n"},
        Answer{"other_end_russian", kRussian, {"bn", "bk", "bk", "rd", "bn"},
               "10,0 кОм ± 1 %\n"
               "диапазон: от 9,9 кОм до 10,1 кОм\n"
               "ряд: E96, как положено при ± 1 %; входит также в E6, E12, E24, E48, E192\n"
               "буквенный код: 10КР (латиницей 10KF)\n"
               "с другого конца: коричневый красный чёрный чёрный коричневый — 120 Ом ± 1 %, тоже верный код; "
               "стандартное значение — при этом чтении\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The way back, from a value to its colours. With nothing else asked, two digits give four bands
// at 5 %, while asking for five bands makes the tolerance 1 % and adds a digit: 4.70 kΩ. In 4K7K
// the first K is the unit and the last the 10 % tolerance. 1М05 is 105·10⁴, so its three digits
// fill a five-band code with a yellow multiplier; R47 is 47·10⁻², so its multiplier is silver. A
// unit or a percentage may also come as an argument of its own.
INSTANTIATE_TEST_SUITE_P(
    Values, Answers,
    ::testing::Values(
        Answer{"four_bands", kEnglish, {"4k7"},
               "yellow violet red gold\n4.7 kΩ ±5%, 4 bands, letter code 4K7J (in Cyrillic 4К7И)\n"},
        Answer{"russian_comma_and_unit_apart", kRussian, {"4,7", "кОм"},
               "жёлтый фиолетовый красный золотистый\n4,7 кОм ± 5 %, 4 полосы, буквенный код 4К7И (латиницей 4K7J)\n"},
        Answer{"cyrillic_letter", kEnglish, {"4К7"},
               "yellow violet red gold\n4.7 kΩ ±5%, 4 bands, letter code 4K7J (in Cyrillic 4К7И)\n"},
        Answer{"tolerance_letter", kEnglish, {"4K7K"},
               "yellow violet red silver\n4.7 kΩ ±10%, 4 bands, letter code 4K7K (in Cyrillic 4К7С)\n"},
        Answer{"tolerance_percent", kEnglish, {"470", "Ω", "2%"},
               "yellow violet brown red\n470 Ω ±2%, 4 bands, letter code 470RG (in Cyrillic 470ЕЛ)\n"},
        Answer{"five_bands_asked", kEnglish, {"--bands", "5", "4k7"},
               "yellow violet black brown brown\n4.70 kΩ ±1%, 5 bands, letter code 4K7F (in Cyrillic 4К7Р)\n"},
        Answer{"tolerance_asked", kEnglish, {"--tolerance=0.5", "4k7"},
               "yellow violet red green\n4.7 kΩ ±0.5%, 4 bands, letter code 4K7D (in Cyrillic 4К7Д)\n"},
        Answer{"three_digits_need_five", kRussian, {"--bands=5", "--tolerance", "Р", "1М05"},
               "коричневый чёрный зелёный жёлтый коричневый\n1,05 МОм ± 1 %, 5 полос, буквенный код 1М05Р (латиницей 1M05F)\n"},
        Answer{"no_cyrillic_tolerance_letter", kRussian, {"--tolerance", "0,05", "1К"},
               "коричневый чёрный красный серый\n1,0 кОм ± 0,05 %, 4 полосы, буквенный код 1К0 ± 0,05 % (латиницей "
               "1K0W)\n"},
        Answer{"below_one_ohm", kEnglish, {"R47"},
               "yellow violet silver gold\n0.47 Ω ±5%, 4 bands, letter code R47J (in Cyrillic Е47И)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// One run that must fail. The err text has no newline at its end, since the test adds it. Status 1
// stands for input that was understood as colours or a value but has no answer, status 2 for a
// command line that is wrong in itself.
struct Refusal {
    const char* name;
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
    int status;
    std::string err;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class Refusals : public ::testing::TestWithParam<Refusal> {};

// Stdout must stay empty even when the other end of the code reads well, so that a script taking
// the output never gets half an answer. This holds for plain text; with --json an invalid code is
// described on stdout as well.
TEST_P(Refusals, SayWhyInOneLineOnStderr)
{
    const ToolRun run = RunResistorCode(GetParam().arguments, GetParam().environment);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err, GetParam().err + "\n");
    EXPECT_EQ(run.out, "");
}

// Gold red violet yellow fails at both ends, and both faults are listed before the reversed
// reading, 4.7 kΩ. The lowest values follow from the silver multiplier: 10·10⁻² = 0.10 Ω with four
// bands and 100·10⁻² = 1.00 Ω with five. 0.123 has three digits, too many for four bands, and is
// too small for five; the message names the digits. Quoted input has its control bytes escaped,
// ESC as \e and BEL as \a, so that it cannot drive the terminal.
INSTANTIATE_TEST_SUITE_P(
    NoAnswer, Refusals,
    ::testing::Values(
        Refusal{"faulty_bands_and_the_other_end", kEnglish, {"gold", "red", "violet", "yellow"}, 1,
                "resistor-code: band 1: gold is not a digit; band 4: yellow has no tolerance; "
                "read from the other end: yellow violet red gold, 4.7 kΩ ±5%"},
        Refusal{"black_first", kRussian, {"чёрный", "красный", "красный", "золотистый"}, 1,
                "resistor-code: полоса 1: чёрный не бывает первой цифрой"},
        Refusal{"silver_as_a_digit", kEnglish, {"brown", "silver", "black", "black", "brown"}, 1,
                "resistor-code: band 2: silver is not a digit; read from the other end: brown black black silver brown, 1.00 Ω "
                "±1%"},
        Refusal{"unreadable_part", kEnglish, {"4x7"}, 1, "resistor-code: cannot read 'x' in '4x7'"},
        Refusal{"too_many_digits", kEnglish, {"--bands", "4", "4k75"}, 1,
                "resistor-code: '4k75' has more significant digits than 4 bands show"},
        Refusal{"below_the_lowest", kEnglish, {"0R01"}, 1,
                "resistor-code: '0R01' is below the lowest value the colours show (0.10 Ω with four bands, 1.00 Ω "
                "with five)"},
        Refusal{"tolerance_without_colour", kRussian, {"--tolerance", "3", "4к7"}, 1,
                "resistor-code: ни у одного цвета нет допуска '3' (10, 5, 2, 1, 0,5, 0,2, 0,1, 0,05 %)"},
        // The part of the value at fault is the one quoted.
        Refusal{"tolerance_in_the_value", kEnglish, {"4k7", "3%"}, 1,
                "resistor-code: no band colour has the tolerance '3%' (10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05 %)"},
        Refusal{"value_before_its_tolerance", kRussian, {"0,05", "И"}, 1,
                "resistor-code: '0,05' меньше наименьшего номинала, который показывают цвета (0,10 Ом при четырёх "
                "полосах, 1,00 Ом при пяти)"},
        Refusal{"three_digits_below_one_ohm", kEnglish, {"0.123"}, 1,
                "resistor-code: '0.123' has more significant digits than 4 bands show"},
        Refusal{"control_characters_escaped", kEnglish, {"4\x1b]0;x\a"}, 1,
                "resistor-code: cannot read '\\e' in '4\\e]0;x\\a'"}),
    [](const auto& info) { return std::string(info.param.name); });

// These messages end by pointing to --help, which the ones with status 1 do not. An empty
// --tolerance= counts as a missing value, the same as an option left last on the line. A misspelt
// word among colours is reported as a colour and not as an unreadable value. The byte 0xFF can
// never occur in UTF-8 and is shown as \xFF.
INSTANTIATE_TEST_SUITE_P(
    Usage, Refusals,
    ::testing::Values(
        Refusal{"nothing", kEnglish, {}, 2, "resistor-code: give four or five colours, or a value (see --help)"},
        Refusal{"unknown_option", kEnglish, {"--frobnicate", "4k7"}, 2,
                "resistor-code: unknown option '--frobnicate' (see --help)"},
        Refusal{"missing_value", kEnglish, {"4k7", "--bands"}, 2,
                "resistor-code: option '--bands' needs a value (see --help)"},
        Refusal{"empty_tolerance", kEnglish, {"--tolerance=", "4k7"}, 2,
                "resistor-code: option '--tolerance' needs a value (see --help)"},
        Refusal{"band_count", kRussian, {"--bands=6", "4k7"}, 2,
                "resistor-code: параметр --bands бывает 4 или 5, а не '6' (см. --help)"},
        Refusal{"three_colours", kEnglish, {"red", "red", "red"}, 2,
                "resistor-code: 3 colours: a code has four or five (see --help)"},
        Refusal{"six_colours", kRussian, {"red", "red", "red", "red", "red", "red"}, 2,
                "resistor-code: цветов 6, а в коде их четыре или пять (см. --help)"},
        Refusal{"misspelt_colour", kEnglish, {"yellow", "violett", "red", "gold"}, 2,
                "resistor-code: 'violett' is not a band colour (see --help)"},
        Refusal{"escaped_word", kEnglish, {"red", "red", "red", "\x1b[31m\xff"}, 2,
                "resistor-code: '\\e[31m\\xFF' is not a band colour (see --help)"},
        Refusal{"option_for_a_value", kEnglish, {"--tolerance", "1", "red", "red", "red", "gold"}, 2,
                "resistor-code: option '--tolerance' is for a value, not for colours (see --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

// LC_ALL outranks LC_MESSAGES, which outranks LANG, as POSIX orders them. So LC_ALL=C gives
// English although LANG is Russian. Only the language part counts: plain ru and ru_UA.UTF-8 both
// give Russian, and an empty environment gives English.
TEST(ToolLanguage, FollowsLcAllThenLcMessagesThenLang)
{
    struct Case {
        std::vector<std::string> environment;
        bool russian;
    };
    const Case cases[] = {
        {{}, false},
        {{"LANG=ru"}, true},
        {{"LC_ALL=C", "LANG=ru_RU.UTF-8"}, false},
        {{"LC_MESSAGES=ru_RU.UTF-8", "LANG=en_GB.UTF-8"}, true},
        {{"LC_ALL=ru_UA.UTF-8", "LC_MESSAGES=C"}, true},
    };
    for (const Case& each : cases) {
        const ToolRun run = RunResistorCode({"4k7"}, each.environment);
        // The answer to 4k7 begins with its first colour, so one word is enough to tell the
        // language.
        EXPECT_EQ(run.out.starts_with("жёлтый"), each.russian) << ::testing::PrintToString(each.environment) << run.out;
        EXPECT_EQ(run.status, 0);
    }
}

TEST(ToolJson, DescribesACodeWithItsChecks)
{
    // The language never changes the JSON.
    for (const auto& environment : {kEnglish, kRussian}) {
        const ToolRun run = RunResistorCode({"--json", "bn", "bk", "bk", "rd", "bn"}, environment);
        EXPECT_EQ(run.status, 0);
        // The object is closed by exactly this ending, brace and newline; the ASSERT stops here
        // because the lookups below need a parsed document.
        ASSERT_TRUE(run.out.ends_with("}\n")) << run.out;
        const auto json = ParseJson(run.out);
        ASSERT_TRUE(json) << run.out;
        const JsonValue& code = *json;
        // Comparing vectors fixes the order of the keys as well as their names, so adding or
        // moving a member of the JSON has to be matched here.
        EXPECT_EQ(code.keys, (std::vector<std::string>{"kind", "valid", "bands", "band_count", "ohms",
                                                         "tolerance_percent", "range", "series", "letter_code",
                                                         "other_end"}));
        EXPECT_EQ(code["kind"].text, "code");
        EXPECT_TRUE(code["valid"].boolean);
        ASSERT_EQ(code["bands"].elements.size(), 5u);
        EXPECT_EQ(code["bands"][0].text, "brown");
        EXPECT_EQ(code["bands"][3].text, "red");
        EXPECT_EQ(code["band_count"].text, "5");
        // The text field is read for strings and numbers alike in these tests, so only the kind
        // shows that the resistance is written without quotes.
        EXPECT_EQ(code["ohms"].kind, JsonValue::Kind::Number);
        EXPECT_EQ(code["ohms"].text, "10000");
        EXPECT_EQ(code["tolerance_percent"].text, "1");
        EXPECT_EQ(code["range"]["lowest_ohms"].text, "9900");
        EXPECT_EQ(code["range"]["highest_ohms"].text, "10100");
        EXPECT_EQ(code["series"]["implied"].text, "E96");
        EXPECT_TRUE(code["series"]["in_implied"].boolean);
        EXPECT_EQ(code["series"]["member_of"].elements.size(), 6u);
        // 10 kΩ stands in E96, so it has no neighbours to suggest and the member is null.
        EXPECT_EQ(code["series"]["nearest_below_ohms"].kind, JsonValue::Kind::Null);
        EXPECT_EQ(code["letter_code"]["latin"].text, "10KF");
        EXPECT_EQ(code["letter_code"]["cyrillic"].text, "10КР");
        const JsonValue& otherEnd = code["other_end"];
        EXPECT_EQ(otherEnd["bands"][1].text, "red");
        EXPECT_TRUE(otherEnd["valid"].boolean);
        EXPECT_EQ(otherEnd["ohms"].text, "120");
        EXPECT_EQ(otherEnd["tolerance_percent"].text, "1");
        // Both ends give a valid code here, so the verdict only weighs them: 100 is an E96 value,
        // 120 is not.
        EXPECT_EQ(otherEnd["verdict"].text, "this_end_likelier");
    }
}

TEST(ToolJson, WritesResistancesAsExactDecimals)
{
    // The expected numbers are kept as strings to compare digit for digit; going through a double
    // could hide a rounding error or an exponent.
    struct Case {
        std::vector<std::string> arguments;
        std::string ohms, lowest, highest, tolerance, nearestBelow, nearestAbove;
    };
    // 0.47 Ω ± 5 % is 0.47 ± 0.0235, and 9.9 Ω ± 0.05 % is 9.9 ± 0.00495, so the limits need more
    // digits than the value. 999·10⁹ is written out in full without an exponent. Its upper
    // neighbour lies in the next decade, since E96 ends at 976 and starts again at 100. Neighbours
    // keep the digits of their series, hence 10.0 and not 10.
    const Case cases[] = {
        {{"ye", "vt", "sr", "gd"}, "0.47", "0.4465", "0.4935", "5", "", ""},
        {{"wh", "wh", "gd", "gy"}, "9.9", "9.89505", "9.90495", "0.05", "9.88", "10.0"},
        {{"wh", "wh", "wh", "wh", "bn"}, "999000000000", "989010000000", "1008990000000", "1", "976000000000",
         "1000000000000"},
        {{"ye", "ye", "rd", "gd"}, "4400", "4180", "4620", "5", "4300", "4700"},
    };
    for (const Case& each : cases) {
        // The lambda puts --json in front of the row's colours, which keeps the table free of it.
        const ToolRun run = RunResistorCode([&] {
            std::vector<std::string> arguments{"--json"};
            arguments.insert(arguments.end(), each.arguments.begin(), each.arguments.end());
            return arguments;
        }(), kEnglish);
        const auto json = ParseJson(run.out);
        ASSERT_TRUE(json) << run.out;
        EXPECT_EQ((*json)["ohms"].text, each.ohms) << run.out;
        EXPECT_EQ((*json)["range"]["lowest_ohms"].text, each.lowest) << run.out;
        EXPECT_EQ((*json)["range"]["highest_ohms"].text, each.highest) << run.out;
        EXPECT_EQ((*json)["tolerance_percent"].text, each.tolerance) << run.out;
        // The lower neighbour alone decides whether both are checked, so a new row must fill in
        // both or neither.
        if (!each.nearestBelow.empty()) {
            EXPECT_EQ((*json)["series"]["nearest_below_ohms"].text, each.nearestBelow) << run.out;
            EXPECT_EQ((*json)["series"]["nearest_above_ohms"].text, each.nearestAbove) << run.out;
        }
    }
}

// With --json a bad code is reported twice: as an object on stdout for programs and as the usual
// line on stderr for people. The status stays 1, as without the option.
TEST(ToolJson, DescribesAnInvalidCodeOnStdoutAndSaysWhyOnStderr)
{
    const ToolRun run = RunResistorCode({"--json", "gold", "red", "violet", "yellow"}, kEnglish);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("resistor-code: band 1: gold is not a digit")) << run.err;
    const auto json = ParseJson(run.out);
    ASSERT_TRUE(json) << run.out;
    // A code that cannot be read has no ohms, tolerance, range, series or letter code; error and
    // faults take their place.
    EXPECT_EQ(json->keys, (std::vector<std::string>{"kind", "valid", "bands", "band_count", "error", "faults",
                                                      "other_end"}));
    EXPECT_FALSE((*json)["valid"].boolean);
    EXPECT_EQ((*json)["valid"].kind, JsonValue::Kind::Bool);
    EXPECT_EQ((*json)["error"].text, "faulty_bands");
    const JsonValue& faults = (*json)["faults"];
    // An ASSERT, because the elements are indexed right below.
    ASSERT_EQ(faults.elements.size(), 2u);
    EXPECT_EQ(faults[0]["band"].text, "1");
    EXPECT_EQ(faults[0]["colour"].text, "gold");
    EXPECT_EQ(faults[0]["fault"].text, "not_a_digit");
    EXPECT_EQ(faults[1]["band"].text, "4");
    EXPECT_EQ(faults[1]["fault"].text, "no_tolerance");
    // This end is faulty and the other reads 47·10² = 4700 Ω, so the verdict is firmer than the
    // one given when both ends are valid.
    EXPECT_EQ((*json)["other_end"]["verdict"].text, "wrong_end");
    EXPECT_EQ((*json)["other_end"]["ohms"].text, "4700");
}

TEST(ToolJson, GivesAValuesColoursOrWhereItFails)
{
    const ToolRun run = RunResistorCode({"--json", "--bands", "5", "4,7", "кОм"}, kRussian);
    EXPECT_EQ(run.status, 0);
    const auto json = ParseJson(run.out);
    ASSERT_TRUE(json) << run.out;
    // A value's object is smaller than a code's: it has no range, series or other_end, and
    // band_count comes before bands.
    EXPECT_EQ(json->keys, (std::vector<std::string>{"kind", "valid", "band_count", "bands", "ohms",
                                                      "tolerance_percent", "letter_code"}));
    EXPECT_EQ((*json)["kind"].text, "value");
    EXPECT_EQ((*json)["band_count"].text, "5");
    std::string colours;
    for (const JsonValue& band : (*json)["bands"].elements) colours += band.text + " ";
    // With five bands 4700 is 470·10¹, so black is the third digit, the first brown the multiplier
    // and the second brown the 1 % tolerance. Joining the names makes a failure show the whole
    // code at once.
    EXPECT_EQ(colours, "yellow violet black brown brown ");
    EXPECT_EQ((*json)["ohms"].text, "4700");
    EXPECT_EQ((*json)["tolerance_percent"].text, "1");

    const ToolRun refused = RunResistorCode({"--json", "--tolerance", "7%", "4k7"}, kEnglish);
    EXPECT_EQ(refused.status, 1);
    const auto fault = ParseJson(refused.out);
    ASSERT_TRUE(fault) << refused.out;
    EXPECT_FALSE((*fault)["valid"].boolean);
    EXPECT_EQ((*fault)["error"].text, "no_tolerance_colour");
    // The member error_in tells which part was refused: the 7 % given by the option, not the 4k7,
    // which is fine.
    EXPECT_EQ((*fault)["error_in"].text, "tolerance");

    const ToolRun unreadable = RunResistorCode({"--json", "4x7"}, kEnglish);
    const auto where = ParseJson(unreadable.out);
    ASSERT_TRUE(where) << unreadable.out;
    EXPECT_EQ((*where)["error"].text, "unreadable");
    EXPECT_EQ((*where)["error_in"].text, "value");
    // Offsets count from zero: in 4x7 the x is at 1 and is one long.
    EXPECT_EQ((*where)["where"]["offset"].text, "1");
    EXPECT_EQ((*where)["where"]["length"].text, "1");
}

TEST(ToolHelpAndVersion, PrintOnStdoutOrFailWithALine)
{
    const ToolRun help = RunResistorCode({"--help"}, kEnglish);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: resistor-code ")) << help.out;
    for (const char* option : {"--bands", "--tolerance", "--json", "--help", "--version", "Exit status"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    // --help wins over the value in front of it, so no answer is printed.
    const ToolRun russianHelp = RunResistorCode({"4k7", "--help"}, kRussian);
    EXPECT_EQ(russianHelp.status, 0);
    EXPECT_TRUE(russianHelp.out.starts_with("Вызов: resistor-code ")) << russianHelp.out;

    const ToolRun version = RunResistorCode({"--version"}, kRussian);
    EXPECT_EQ(version.status, 0);
    // RESISTOR_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time. The line is the same in Russian.
    EXPECT_EQ(version.out, "resistor-code " RESISTOR_VERSION "\n");

    // On Linux each write to /dev/full fails with "No space left on device". Output to a file is
    // usually buffered, so the error may appear only at the flush; the tool has to check that too
    // before it reports success. Adding 2 to the pointer skips the dashes, turning --help into
    // help for the message.
    for (const char* what : {"--help", "--version"}) {
        const ToolRun full = RunResistorCode({what}, kEnglish, "/dev/full");
        EXPECT_EQ(full.status, 1) << what;
        EXPECT_EQ(full.err, std::string("resistor-code: cannot write the ") + (what + 2) +
                                " to stdout: No space left on device\n");
    }
    // An answer that was worked out but could not be written ends with status 1, so a script does
    // not take the missing output for success.
    const ToolRun answer = RunResistorCode({"4k7"}, kEnglish, "/dev/full");
    EXPECT_EQ(answer.status, 1);
    EXPECT_EQ(answer.err, "resistor-code: cannot write the answer to stdout: No space left on device\n");
}

}  // namespace
