#pragma once
// Key scripts for tests and tools: one letter a key. R L U D are the arrows
// → ← ↑ ↓ and X is Del (each gives 0, then its scan code), S Space, E Enter,
// Q Esc; blanks are ignored.
#include <cstdint>
#include <string_view>
#include <vector>

// False at the first letter that is no key; `bytes` then holds what came before.
bool ParseKeyScript(std::string_view script, std::vector<std::uint8_t>& bytes);
