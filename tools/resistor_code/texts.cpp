/*
 * Holds the tool's wording as two constant tables, one for each language, and turns numbers and
 * colours into the strings those tables take. TextsFor picks a table; Fill then puts ready-made
 * strings, such as those from OhmsText, PercentText and ColoursText, in place of {1}, {2} and so
 * on. Nothing here keeps state between calls, so they can come in any order. The calls for one
 * line need the same language, or its words and its decimal signs would disagree.
 */
#include "resistor_code/texts.h"

#include "resistor_code/colour_names.h"

namespace {

// Designated initialisers have to follow the order of the fields in Texts, and a field left out
// would still compile, as an empty text. Apart from the help, no entry ends its line, so the line
// end is the caller's to add. Entries that begin with "; " carry their own separator and can be
// appended to a line as they are. The limits in belowLowest and aboveHighest and the list in
// noToleranceColour are fixed words, not filled in, so a change to them has to be made in both
// tables.
constexpr Texts kEnglish{
    .help = "Usage: resistor-code [--json] COLOUR COLOUR COLOUR COLOUR [COLOUR]\n"
            "       resistor-code [--json] [--bands 4|5] [--tolerance T] VALUE\n"
            "Decode the colour bands of a resistor, or find the bands of a value.\n"
            "\n"
            "  resistor-code yellow violet red gold   4.7 kΩ ±5%, the range, the series,\n"
            "                                         the letter code, the other end\n"
            "  resistor-code 4k7                      yellow violet red gold\n"
            "\n"
            "Colours: English or Russian names in any case (жёлтый or желтый), or the\n"
            "IEC 60757 codes bk bn rd og ye gn bu vt gy wh gd sr; band 1 first.\n"
            "Values: 4k7 4K7J 4.7k \"4,7 кОм\" 4к7 4700 R47 0R47 1M5 \"470 Ω 5%\".\n"
            "\n"
            "Options:\n"
            "  --bands N      four or five bands for a value (default: as few as it needs)\n"
            "  --tolerance T  the tolerance for a value, per cent (1, 0.5, 5%) or a letter\n"
            "                 (F, J); default 5% for four bands, 1% for five\n"
            "  --json         the answer as one JSON object (see the manual page)\n"
            "  --help         show this help and exit\n"
            "  --version      show the version and exit\n"
            "\n"
            "Exit status: 0 for an answer; 1 for a code or a value the colours cannot\n"
            "show, with a line on stderr saying why; 2 for a wrong command line.\n",
    .refusal = "resistor-code: {1} (see --help)",
    .fault = "resistor-code: {1}",
    .unknownOption = "unknown option {1}",
    .missingOptionValue = "option {1} needs a value",
    .badBandCount = "option --bands takes 4 or 5, not {1}",
    .nothingToRead = "give four or five colours, or a value",
    .wrongColourCount = "{1} colours: a code has four or five",
    .notAColour = "{1} is not a band colour",
    .optionWithColours = "option {1} is for a value, not for colours",
    .range = "range: {1} to {2}",
    .seriesIn = "series: {1}, as {2} implies",
    .seriesAlso = "; also in {1}",
    .seriesNotIn = "series: not in {1}, which {2} implies; nearest {3} and {4}",
    .letterCode = "letter code: {1} (in Cyrillic {2})",
    .otherEnd = "other end: {1} reads {2} {3}, a valid code too",
    .bothPlausible = "; nothing tells which end band 1 is",
    .thisEndLikelier = "; this reading's value is the standard one",
    .otherEndLikelier = "; that value is the standard one: check which end band 1 is",
    .faultySeparator = "; ",
    .notADigit = "band {1}: {2} is not a digit",
    .zeroFirstDigit = "band 1: {1} cannot be the first digit",
    .noTolerance = "band {1}: {2} has no tolerance",
    .unknownColour = "band {1}: no such colour",
    .readOtherEnd = "; read from the other end: {1}, {2} {3}",
    .encoded = "{1} {2}, {3}, letter code {4} (in Cyrillic {5})",
    .fourBands = "4 bands",
    .fiveBands = "5 bands",
    .emptyValue = "no value given",
    .unreadable = "cannot read {1} in {2}",
    .tooManyDigits = "{1} has more significant digits than {2} show",
    .belowLowest = "{1} is below the lowest value the colours show (0.10 Ω with four bands, 1.00 Ω with five)",
    .aboveHighest = "{1} is above the highest value the colours show (99 GΩ with four bands, 999 GΩ with five)",
    .noToleranceColour = "no band colour has the tolerance {1} (10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05 %)",
};

// A number in braces has to mean the same here as in the English entry, because a caller passes
// one list of values whatever the language. The place in the sentence is free: wrongColourCount
// has {1} after its noun here and before it in English. Decimals inside the texts take a comma, as
// OhmsText and PercentText write them.
constexpr Texts kRussian{
    .help = "Вызов: resistor-code [--json] ЦВЕТ ЦВЕТ ЦВЕТ ЦВЕТ [ЦВЕТ]\n"
            "       resistor-code [--json] [--bands 4|5] [--tolerance Д] НОМИНАЛ\n"
            "Расшифровка цветовой маркировки резистора и цвета полос для номинала.\n"
            "\n"
            "  resistor-code жёлтый фиолетовый красный золотистый\n"
            "        4,7 кОм ± 5 %, диапазон, ряд, буквенный код, другой конец\n"
            "  resistor-code 4к7\n"
            "        жёлтый фиолетовый красный золотистый\n"
            "\n"
            "Цвета: по-русски или по-английски, в любом регистре (жёлтый и желтый),\n"
            "или коды IEC 60757 bk bn rd og ye gn bu vt gy wh gd sr, с первой полосы.\n"
            "Номиналы: 4к7 4К7И 4,7к \"4,7 кОм\" 4k7 4700 R47 0R47 1М5 \"470 Ом 5%\".\n"
            "\n"
            "Параметры:\n"
            "  --bands N      четыре или пять полос для номинала (без него: сколько нужно)\n"
            "  --tolerance Д  допуск для номинала, в процентах (1, 0,5, 5%) или буквой\n"
            "                 (Р, И, F, J); без него 5 % для четырёх полос и 1 % для пяти\n"
            "  --json         ответ одним объектом JSON (см. страницу руководства)\n"
            "  --help         показать эту справку и выйти\n"
            "  --version      показать версию и выйти\n"
            "\n"
            "Код завершения: 0, если ответ дан; 1, если код или номинал не передать\n"
            "цветами (причина в строке на stderr); 2 при ошибке в командной строке.\n",
    .refusal = "resistor-code: {1} (см. --help)",
    .fault = "resistor-code: {1}",
    .unknownOption = "неизвестный параметр {1}",
    .missingOptionValue = "параметру {1} нужно значение",
    .badBandCount = "параметр --bands бывает 4 или 5, а не {1}",
    .nothingToRead = "укажите четыре или пять цветов либо номинал",
    .wrongColourCount = "цветов {1}, а в коде их четыре или пять",
    .notAColour = "{1} — не цвет полосы",
    .optionWithColours = "параметр {1} относится к номиналу, а не к цветам",
    .range = "диапазон: от {1} до {2}",
    .seriesIn = "ряд: {1}, как положено при {2}",
    .seriesAlso = "; входит также в {1}",
    .seriesNotIn = "ряд: не входит в {1}, положенный при {2}; ближайшие {3} и {4}",
    .letterCode = "буквенный код: {1} (латиницей {2})",
    .otherEnd = "с другого конца: {1} — {2} {3}, тоже верный код",
    .bothPlausible = "; какой конец первый, не определить",
    .thisEndLikelier = "; стандартное значение — при этом чтении",
    .otherEndLikelier = "; стандартное значение — с того конца: проверьте, где первая полоса",
    .faultySeparator = "; ",
    .notADigit = "полоса {1}: {2} не бывает цифрой",
    .zeroFirstDigit = "полоса 1: {1} не бывает первой цифрой",
    .noTolerance = "полоса {1}: {2} не бывает допуском",
    .unknownColour = "полоса {1}: нет такого цвета",
    .readOtherEnd = "; с другого конца: {1} — {2} {3}",
    .encoded = "{1} {2}, {3}, буквенный код {4} (латиницей {5})",
    .fourBands = "4 полосы",
    .fiveBands = "5 полос",
    .emptyValue = "не задан номинал",
    .unreadable = "непонятно {1} в {2}",
    .tooManyDigits = "в {1} больше значащих цифр, чем показывают {2}",
    .belowLowest = "{1} меньше наименьшего номинала, который показывают цвета (0,10 Ом при четырёх полосах, 1,00 Ом при пяти)",
    .aboveHighest = "{1} больше наибольшего номинала, который показывают цвета (99 ГОм при четырёх полосах, 999 ГОм при пяти)",
    .noToleranceColour = "ни у одного цвета нет допуска {1} (10, 5, 2, 1, 0,5, 0,2, 0,1, 0,05 %)",
};

}  // namespace

// Any language but Russian gets the English table. Both tables live as long as the program, so the
// reference can be kept.
const Texts& TextsFor(Language language) { return language == Language::Russian ? kRussian : kEnglish; }

// Copies the text once from left to right, swapping each placeholder for its value. "band {1}: {2}
// is not a digit" with "2" and "gold" gives "band 2: gold is not a digit". Inserted values are not
// scanned again, so a typed "{1}" inside one comes out as typed. The views in the list need to
// last only for the call, since the result owns its characters.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A placeholder is exactly three characters with one digit from 1 to 9, so {0} and {10}
        // stay plain text. The size test comes before the two look-ahead reads and keeps them
        // inside the text.
        const bool placeholder = text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
                                 text[i + 2] == '}';
        const std::size_t index = placeholder ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        // A placeholder with no value to match is copied as it stands: with two values given,
        // "{3}" stays "{3}".
        if (placeholder && index < values.size()) {
            filled += values.begin()[index];
            // Skips the digit and the closing brace; the loop's own step passes the opening one.
            i += 2;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

// The unit symbols and the decimal sign are switched together, so a Latin unit never follows a
// comma decimal. An empty unit is handed on as it is, which leaves the choice to FormatOhms.
std::string OhmsText(Decimal ohms, Language language, std::optional<OhmUnit> unit)
{
    return language == Language::Russian ? FormatOhms(ohms, UnitSymbols::Russian, ",", unit)
                                         : FormatOhms(ohms, UnitSymbols::Latin, ".", unit);
}

// The spacing differs as well as the decimal sign: a half per cent is "±0.5%" in English and "±
// 0,5 %" in Russian.
std::string PercentText(Decimal percent, Language language)
{
    const bool russian = language == Language::Russian;
    std::string text(russian ? "± " : "±");
    text += FormatDecimal(Normalised(percent), russian ? "," : ".");
    return text += russian ? " %" : "%";
}

std::string ColoursText(std::span<const std::uint8_t> colours, Language language)
{
    std::string text;
    for (const std::uint8_t colour : colours) {
        // The space goes before every name but the first, so none is left at the end; four colours
        // take three spaces, and an empty span gives an empty string.
        if (!text.empty()) text += ' ';
        text += ColourName(colour, language);
    }
    return text;
}
