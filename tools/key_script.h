#pragma once
// Key scripts for tests and tools: one letter a key. R L U D are the arrows
// → ← ↑ ↓ and X is Del (each gives 0, then its scan code), S Space, E Enter,
// Q Esc; blanks are ignored. The bytes come from the PC key table, so a
// script types exactly what those keys type on a keyboard.
#include <cstdint>
#include <string_view>
#include <vector>

#include "hosts/pc_keyboard.h"

// False at the first letter that is no key; `keys` then holds what came before.
bool KeyScriptKeys(std::string_view script, std::vector<PcKey>& keys);
// The same, as the bytes the keys give (no modifier held, Num Lock off).
bool ParseKeyScript(std::string_view script, std::vector<std::uint8_t>& bytes);
