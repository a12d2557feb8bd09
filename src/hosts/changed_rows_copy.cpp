// The page's changed rows: a copy of the rows shown, whose code is smaller on
// the wire than a digest's, where a tab's 300 KB matter less.
#include "hosts/changed_rows.h"

#include <algorithm>
#include <cstring>

ChangedRows::Span ChangedRows::Take(const Framebuffer& frame, const Palette& palette)
{
    const auto width = static_cast<std::size_t>(std::max<int>(frame.width, 0));
    const int height = std::max<int>(frame.height, 0);
    if (!known_ || frame.width != width_ || frame.height != height_ || palette != palette_) {
        pixels_ = frame.pixels;
        palette_ = palette;
        width_ = frame.width;
        height_ = frame.height;
        known_ = true;
        return {0, height};
    }
    auto differs = [&](int y) {
        const std::size_t start = static_cast<std::size_t>(y) * width;
        return std::memcmp(&frame.pixels[start], &pixels_[start], width) != 0;
    };
    int first = 0;
    while (first < height && !differs(first)) ++first;
    if (first == height) return {0, 0};
    int last = height - 1;
    while (last > first && !differs(last)) --last;
    const std::size_t begin = static_cast<std::size_t>(first) * width, end = static_cast<std::size_t>(last + 1) * width;
    std::copy(frame.pixels.begin() + static_cast<std::ptrdiff_t>(begin), frame.pixels.begin() + static_cast<std::ptrdiff_t>(end),
              pixels_.begin() + static_cast<std::ptrdiff_t>(begin));
    return {first, last - first + 1};
}
