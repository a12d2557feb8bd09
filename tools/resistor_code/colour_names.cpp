#include "resistor_code/colour_names.h"

#include <array>
#include <string>

#include "pc/utf8.h"

namespace {

struct ColourWords {
    std::string_view english;  // how the tool writes it in English
    std::string_view russian;  // and in Russian
    std::array<std::string_view, 3> alsoRead;  // further words for it, lowercase, without ё
};

// Indexed by colour number - 1. The Russian names written are the legend's
// own; the metal colours are read in their adjective forms too.
constexpr std::array<ColourWords, 12> kColours{{
    {"silver", "серебристый", {"sr", "серебряный", "серебро"}},
    {"gold", "золотистый", {"gd", "золотой", "золото"}},
    {"black", "чёрный", {"bk"}},
    {"brown", "коричневый", {"bn"}},
    {"red", "красный", {"rd"}},
    {"orange", "оранжевый", {"og"}},
    {"yellow", "жёлтый", {"ye"}},
    {"green", "зелёный", {"gn"}},
    {"blue", "голубой", {"bu", "синий"}},
    {"violet", "фиолетовый", {"vt", "purple"}},
    {"grey", "серый", {"gy", "gray"}},
    {"white", "белый", {"wh"}},
}};

// The next code point of `text`, advancing it; a byte that begins no
// well-formed sequence comes out as U+FFFD, which no name holds.
char32_t NextCodePoint(std::string_view& text)
{
    char32_t c = 0;
    const std::size_t length = Utf8SequenceAt(text, c);
    text.remove_prefix(length == 0 ? 1 : length);
    return length == 0 ? U'\uFFFD' : c;
}

// A word as names are compared: Latin and Cyrillic letters lowercase, ё as е.
std::u32string Folded(std::string_view utf8)
{
    std::u32string folded;
    while (!utf8.empty()) {
        char32_t c = NextCodePoint(utf8);
        if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
        else if (c >= U'А' && c <= U'Я') c += U'а' - U'А';
        else if (c >= U'\u0400' && c <= U'\u040F') c += 0x50;  // Ѐ-Џ, Ё among them
        if (c == U'ё') c = U'е';
        folded += c;
    }
    return folded;
}

}  // namespace

std::optional<std::uint8_t> ColourNamed(std::string_view utf8Word)
{
    if (utf8Word.empty()) return std::nullopt;
    const std::u32string word = Folded(utf8Word);
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        const ColourWords& colour = kColours[i];
        bool named = word == Folded(colour.english) || word == Folded(colour.russian);
        for (std::string_view other : colour.alsoRead) named = named || (!other.empty() && word == Folded(other));
        if (named) return static_cast<std::uint8_t>(i + 1);
    }
    return std::nullopt;
}

std::string_view ColourName(std::uint8_t colour, Language language)
{
    const ColourWords& words = kColours.at(colour - 1u);
    return language == Language::Russian ? words.russian : words.english;
}
