// Must compile: the control case for unknown_character.cpp, with the same flags.
#include "font/display_text.h"
constexpr auto kText = "Цена 5 ± ″Ё″ ·"_dt;
int main() { return static_cast<int>(kText.size()); }
