#include "hosts/picture_scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pc/ega_colour.h"

namespace {

std::uint32_t* Row(ArgbImage out, int y)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * out.pitchBytes);
}

void FillBlack(std::uint32_t* row, int from, int to)
{
    if (to > from) std::fill(row + from, row + to, kBarColour);
}

}  // namespace

void ScaleFrameToArgb(const Framebuffer& frame, const Palette& palette, DrawRect picture, ArgbImage out)
{
    if (out.pixels == nullptr || out.width <= 0 || out.height <= 0) return;
    const bool drawable = frame.width > 0 && frame.height > 0 && picture.w > 0 && picture.h > 0;
    // The picture's part inside the image, in window coordinates.
    const int left = drawable ? std::clamp(picture.x, 0, out.width) : 0;
    const int right = drawable ? std::clamp(picture.x + picture.w, 0, out.width) : 0;
    const int top = drawable ? std::clamp(picture.y, 0, out.height) : 0;
    const int bottom = drawable ? std::clamp(picture.y + picture.h, 0, out.height) : 0;

    for (int y = 0; y < top; ++y) FillBlack(Row(out, y), 0, out.width);
    for (int y = bottom; y < out.height; ++y) FillBlack(Row(out, y), 0, out.width);
    if (left >= right || top >= bottom) {
        for (int y = top; y < bottom; ++y) FillBlack(Row(out, y), 0, out.width);
        return;
    }

    const auto argb = PaletteToArgb(palette);
    // Window column -> frame column, for the columns the image shows.
    std::vector<int> columns(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x) {
        columns[static_cast<std::size_t>(x - left)] = ShownToFrame(x - picture.x, picture.w, frame.width);
    }
    const bool oneToOne = picture.w == frame.width && left == picture.x;
    int previousFrameRow = -1;
    const std::uint32_t* previousRow = nullptr;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = Row(out, y);
        FillBlack(row, 0, left);
        FillBlack(row, right, out.width);
        const int frameRow = ShownToFrame(y - picture.y, picture.h, frame.height);
        if (frameRow == previousFrameRow) {
            // A repeated frame row: the window row above already has it.
            std::memcpy(row + left, previousRow + left, static_cast<std::size_t>(right - left) * sizeof *row);
        } else {
            const std::uint8_t* in = &frame.pixels[static_cast<std::size_t>(frameRow) * frame.width];
            if (oneToOne) {
                for (int x = left; x < right; ++x) row[x] = argb[in[x - left] & 15];
            } else {
                for (int x = left; x < right; ++x) row[x] = argb[in[columns[static_cast<std::size_t>(x - left)]] & 15];
            }
        }
        previousFrameRow = frameRow;
        previousRow = row;
    }
}
