// Must not compile: "€" has no display code.
#include "font/display_text.h"
constexpr auto kText = "Цена 5 €"_dt;
int main() { return static_cast<int>(kText.size()); }
