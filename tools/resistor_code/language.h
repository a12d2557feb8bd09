#pragma once
// The language the tool speaks: Russian under a Russian locale, English
// under any other. Only the name of the locale counts, as gettext reads it,
// so the tool needs no installed locale to pick its language.
#include <cstdint>
#include <string_view>

enum class Language { English, Russian };

// "ru", "ru_RU.UTF-8", "ru_UA@euro": Russian; "", "C", "POSIX", "en_GB": English.
Language LanguageOfLocale(std::string_view localeName);

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty,
// read through `lookup` (std::getenv in the tool).
Language LanguageFromEnvironment(const char* (*lookup)(const char* name));

// A Windows language identifier (GetUserDefaultUILanguage): its primary
// language, the low ten bits, is Russian (0x19) or not.
Language LanguageOfWindowsLanguageId(std::uint16_t languageId);
