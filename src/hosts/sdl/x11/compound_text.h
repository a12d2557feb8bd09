#pragma once
// The window title for X tools that read only the legacy WM_NAME property:
// ICCCM compound text, which every Xlib decodes whatever its locale. ASCII
// stays as it is; Cyrillic goes through ISO 8859-5 and Latin-1 letters
// through ISO 8859-1, each announced by its escape sequence; anything else
// becomes '?'.
#include <string>
#include <string_view>

std::string CompoundTextOf(std::string_view utf8);
