#pragma once
// UTF-8 as the hosts meet it at run time (a command line, a window title):
// one well-formed sequence at a time. The program's own texts are turned
// into display codes at compile time (pc/code_page.h) and never come here.
#include <cstddef>
#include <string_view>

// The length of the well-formed UTF-8 sequence at the start of `text`, and
// its code point; 0 when the first byte begins none (a stray continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t Utf8SequenceAt(std::string_view text, char32_t& codePoint);
