#pragma once
// Points interrupt vector 1Fh at the program's glyph table for the codes
// 0x80-0xFF (install), and gives the previous pointer back (restore).
#include <cstdint>

#include "pc/bios_vectors.h"

constexpr std::int16_t kInstallUpperFont = 1;
constexpr std::int16_t kRestoreUpperFont = 0;

// Where the program image keeps its glyph table.
constexpr FarPointer kGlyphTableAddress{0x0000, 0x2F00};

void HookUpperFont(std::int16_t mode);
bool UpperFontInstalled();
void ResetUpperFontHook();
