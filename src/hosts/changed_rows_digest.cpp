// The desktop's and Windows' changed rows: a 64-bit digest of each row shown
// (4 KB for a 640x480 frame) instead of a copy of the rows (300 KB).
#include "hosts/changed_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A row's digest: every byte in, in order, each 8-byte word mixed through a
// multiply and a rotation and the whole finished as splitmix64 finishes, so
// any change of a row (a pixel, two swapped) changes it but with a chance
// of one in 2^64.
std::uint64_t RowDigest(const std::uint8_t* row, std::size_t width)
{
    std::uint64_t digest = 0x9E3779B97F4A7C15ull ^ width;
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, row + x, 8);
        digest = std::rotl((digest ^ word) * 0xBF58476D1CE4E5B9ull, 29);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, row + x, width - x);
    digest = std::rotl((digest ^ tail ^ (static_cast<std::uint64_t>(width - x) << 59)) * 0xBF58476D1CE4E5B9ull, 29);
    digest = (digest ^ (digest >> 30)) * 0xBF58476D1CE4E5B9ull;
    digest = (digest ^ (digest >> 27)) * 0x94D049BB133111EBull;
    return digest ^ (digest >> 31);
}

}  // namespace

ChangedRows::Span ChangedRows::Take(const Framebuffer& frame, const Palette& palette)
{
    const auto width = static_cast<std::size_t>(std::max<int>(frame.width, 0));
    const int height = std::max<int>(frame.height, 0);
    const bool allNew = !known_ || frame.width != width_ || frame.height != height_ || palette != palette_;
    if (allNew) {
        palette_ = palette;
        width_ = frame.width;
        height_ = frame.height;
        known_ = true;
        pixels_.assign(static_cast<std::size_t>(height) * sizeof(std::uint64_t), 0);
    }
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint64_t digest = RowDigest(frame.pixels.data() + static_cast<std::size_t>(y) * width, width);
        // The digests are kept in the bytes the page's copy uses for rows.
        std::uint8_t* known = pixels_.data() + static_cast<std::size_t>(y) * sizeof(std::uint64_t);
        if (!allNew && std::memcmp(known, &digest, sizeof digest) == 0) continue;
        std::memcpy(known, &digest, sizeof digest);
        if (first < 0) first = y;
        last = y;
    }
    if (first < 0) return {0, 0};
    return {first, last - first + 1};
}
