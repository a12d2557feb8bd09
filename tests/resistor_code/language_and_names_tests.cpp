// The tool's language from the locale's name (no locale need be installed)
// and from Windows' language identifiers; the colour names a user types.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "resistor_code/colour_names.h"
#include "resistor_code/json_writer.h"
#include "resistor_code/language.h"

namespace {

// The language part must be exactly "ru", whether it ends the name or is followed by "_", "." or
// "@". The country does not matter ("ru_UA" is Russian), a longer code with the same start
// ("rue_UA") is another language, and capitals do not match.
TEST(ToolLanguage, IsRussianOnlyForARussianLocaleName)
{
    const std::map<std::string, Language> cases{
        {"ru", Language::Russian},          {"ru_RU", Language::Russian},     {"ru_RU.UTF-8", Language::Russian},
        {"ru_UA.KOI8-U", Language::Russian}, {"ru.UTF-8", Language::Russian}, {"ru@petr1708", Language::Russian},
        {"", Language::English},            {"C", Language::English},         {"POSIX", Language::English},
        {"C.UTF-8", Language::English},     {"en_GB.UTF-8", Language::English}, {"rue_UA", Language::English},
        {"uk_UA.UTF-8", Language::English}, {"RU", Language::English},
    };
    for (const auto& [name, language] : cases) EXPECT_EQ(LanguageOfLocale(name), language) << name;
}

// The environment as a table, looked up the way getenv does.
std::map<std::string, std::string> environment;
// A name not in the table gives null and one set to nothing gives an empty string, so the cases
// below can tell the two apart. The pointer goes into the table's own string and is good only
// until `environment` is assigned again.
const char* Lookup(const char* name)
{
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
}

TEST(ToolLanguage, ReadsLcAllThenLcMessagesThenLang)
{
    struct Case {
        std::map<std::string, std::string> variables;
        Language language;
    };
    // Each pair of variables disagrees, so the result shows which one won: LC_MESSAGES over LANG
    // in both directions, then LC_ALL over each of the others. With nothing set the answer is
    // English.
    const Case cases[] = {
        {{}, Language::English},
        {{{"LANG", "ru_RU.UTF-8"}}, Language::Russian},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, Language::Russian},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "C"}}, Language::English},
        {{{"LANG", "C"}, {"LC_ALL", "ru"}}, Language::Russian},
        // A variable set but empty counts as not set, as in gettext.
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ru_RU.UTF-8"}}, Language::Russian},
        // Other categories never decide the messages' language.
        {{{"LC_CTYPE", "ru_RU.UTF-8"}, {"LC_NUMERIC", "ru_RU.UTF-8"}}, Language::English},
    };
    for (const Case& each : cases) {
        // Lookup reads the global table, so it must be filled before the call; assigning the whole
        // map also drops the variables of the case before.
        environment = each.variables;
        EXPECT_EQ(LanguageFromEnvironment(Lookup), each.language) << ::testing::PrintToString(each.variables);
    }
}

// The low ten bits of a Windows language identifier are the language and the rest the sublanguage:
// 0x0419 and 0x0819 both give 0x19, while 0x0422 gives 0x22.
TEST(ToolLanguage, OnWindowsIsRussianForEveryRussianSublanguage)
{
    EXPECT_EQ(LanguageOfWindowsLanguageId(0x0419), Language::Russian);  // Russia
    EXPECT_EQ(LanguageOfWindowsLanguageId(0x0819), Language::Russian);  // Moldova
    EXPECT_EQ(LanguageOfWindowsLanguageId(0x0409), Language::English);
    EXPECT_EQ(LanguageOfWindowsLanguageId(0x0422), Language::English);  // Ukrainian
    EXPECT_EQ(LanguageOfWindowsLanguageId(0x0000), Language::English);
}

TEST(ColourNames, ReadEveryFormUsersType)
{
    struct Case {
        std::uint8_t colour;
        std::vector<std::string> words;
    };
    // Besides the full names there are two-letter codes, second spellings (grey and gray, ё and е)
    // and nouns such as "золото". The Cyrillic capitals matter because folding the case of single
    // ASCII bytes would leave them unmatched.
    const Case cases[] = {
        {1, {"silver", "SILVER", "sr", "SR", "серебристый", "Серебристый", "серебряный", "серебро"}},
        {2, {"gold", "Gold", "gd", "золотистый", "ЗОЛОТИСТЫЙ", "золотой", "золото"}},
        {3, {"black", "bk", "BK", "чёрный", "черный", "ЧЁРНЫЙ", "Черный"}},
        {4, {"brown", "bn", "коричневый", "Коричневый"}},
        {5, {"red", "rd", "красный"}},
        {6, {"orange", "og", "оранжевый"}},
        {7, {"yellow", "YeLLoW", "ye", "жёлтый", "желтый", "ЖЁЛТЫЙ", "ЖЕЛТЫЙ"}},
        {8, {"green", "gn", "зелёный", "зеленый", "Зелёный"}},
        {9, {"blue", "bu", "голубой", "синий", "Синий"}},
        {10, {"violet", "purple", "vt", "фиолетовый"}},
        {11, {"grey", "gray", "gy", "серый"}},
        {12, {"white", "wh", "белый", "БЕЛЫЙ"}},
    };
    for (const Case& each : cases) {
        for (const std::string& word : each.words) {
            EXPECT_EQ(ColourNamed(word), std::optional<std::uint8_t>(each.colour)) << word;
        }
    }
}

TEST(ColourNames, NameNoColourForOtherWords)
{
    // Near misses: prefixes, added letters and spaces, which are not trimmed. The byte strings are
    // broken or unexpected UTF-8: 0xD0 is the first half of a Cyrillic letter, and 0xFF occurs in
    // no UTF-8 text. The "d" is a literal of its own because the escape \xA9 would otherwise take
    // it as a further hex digit.
    for (const std::string word : {"", "4k7", "yelow", "blacks", "bla", "b", "k", "ж", "жёлт", "gold ", " gold",
                                   "\xD0", "\xFF\xFE", "r\xC3\xA9" "d", "silver\n"}) {
        EXPECT_EQ(ColourNamed(word), std::nullopt) << ::testing::PrintToString(word);
    }
}

TEST(ColourNames, AreWrittenInTheToolsLanguage)
{
    EXPECT_EQ(ColourName(1, Language::English), "silver");
    EXPECT_EQ(ColourName(7, Language::Russian), "жёлтый");
    EXPECT_EQ(ColourName(12, Language::Russian), "белый");
    // Every name the tool writes reads back as its own colour.
    for (std::uint8_t colour = 1; colour <= 12; ++colour) {
        // Twelve colours in two languages, so a name changed in the writing table but not in the
        // reading one fails here.
        for (const Language language : {Language::English, Language::Russian}) {
            EXPECT_EQ(ColourNamed(ColourName(colour, language)), std::optional<std::uint8_t>(colour));
        }
    }
}

TEST(JsonWriter, EscapesWhatAStringCannotHoldAsItIs)
{
    // Cyrillic passes through as UTF-8; quotes, backslashes and control characters are what gets
    // escaped.
    EXPECT_EQ(JsonQuoted("4К7И"), "\"4К7И\"");
    EXPECT_EQ(JsonQuoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonQuoted(std::string("\n\x1b\x01", 3)), "\"\\u000a\\u001b\\u0001\"");
    JsonWriter json;
    // Array elements are given an empty key and come out without one. Both elements are passed as
    // text, but String quotes its "1" and Number writes its 2 bare, which keeps a decimal such as
    // 0.47 exactly as given.
    json.BeginObject().String("a", "x").BeginArray("b").String({}, "1").Number({}, "2").EndArray();
    json.BeginObject("c").Bool("d", false).Null("e").EndObject().Number("f", "0.47").EndObject();
    EXPECT_EQ(json.Text(), R"({"a":"x","b":["1",2],"c":{"d":false,"e":null},"f":0.47})");
}

}  // namespace
