/*
 * Compares a shown frame with a stored PNG pixel by pixel and returns the first difference as
 * text, or an empty string when they agree.
 */
#include "golden.h"

#include "png_frames.h"

std::string GoldenDifference(const ShownFrame& shown, const std::string& name)
{
    const std::string path = std::string(RESISTOR_GOLDEN_DIR) + "/" + name;
    RgbImage golden;
    if (!ReadPng(path, golden)) return "cannot read " + path + " (make it with ./scripts/golden)";
    const RgbImage actual = FrameToRgb(shown.frame, shown.palette);
    // With equal sizes, one index serves both arrays below.
    if (actual.width != golden.width || actual.height != golden.height) return "size differs from " + path;
    for (std::size_t i = 0; i < actual.rgb.size(); i += 3) {
        if (actual.rgb[i] != golden.rgb[i] || actual.rgb[i + 1] != golden.rgb[i + 1] || actual.rgb[i + 2] != golden.rgb[i + 2]) {
            // Three bytes make a pixel: at width 640, i = 1926 is pixel 642, at (2, 1).
            const std::size_t pixel = i / 3;
            return "differs from " + path + " first at (" + std::to_string(pixel % actual.width) + ", " +
                   std::to_string(pixel / actual.width) + ")";
        }
    }
    return "";
}
