#pragma once
// Reads text back from the screen: each 8x8 cell, in one colour, matched
// against the font the program draws with. Trailing blanks are dropped.
#include <cstdint>
#include <string>

#include "platform/host.h"

std::string ReadScreenText(const Framebuffer& frame, int x, int y, std::uint8_t colour, int cells);
