#include "resistor_code/language.h"

Language LanguageOfLocale(std::string_view localeName)
{
    // The language is the part before the territory, the code set and the
    // modifier: ru, ru_RU, ru.UTF-8, ru@petr1708.
    const std::string_view language = localeName.substr(0, localeName.find_first_of("_.@"));
    return language == "ru" ? Language::Russian : Language::English;
}

Language LanguageFromEnvironment(const char* (*lookup)(const char* name))
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(variable);
        if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
    }
    return Language::English;
}

Language LanguageOfWindowsLanguageId(std::uint16_t languageId)
{
    constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF;
    constexpr std::uint16_t kRussian = 0x19;
    return (languageId & kPrimaryLanguageMask) == kRussian ? Language::Russian : Language::English;
}
