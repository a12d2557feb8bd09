#pragma once
// Frames as RGB PNG files, through the palette as the screen shows them.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/host.h"

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
    bool operator==(const RgbImage&) const = default;
};

RgbImage FrameToRgb(const Framebuffer& frame, const Palette& palette);
bool WritePng(const std::string& path, const RgbImage& image);
// False when the file is missing or no RGB/RGBA 8-bit PNG.
bool ReadPng(const std::string& path, RgbImage& image);
