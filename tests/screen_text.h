#pragma once
// Reads text back from the screen: each 8x8 cell, in one colour, matched
// against the font the program draws with; where a Latin and a Cyrillic
// letter look alike, the Cyrillic code is read. Trailing blanks are dropped.
#include <cstdint>
#include <string>

#include "pc/host.h"

std::string ReadScreenText(const Framebuffer& frame, int x, int y, std::uint8_t colour, int cells);
