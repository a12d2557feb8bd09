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

// The picture's part inside the image, in window coordinates; empty when
// there is nothing to show.
struct Visible {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};

Visible VisiblePart(const Framebuffer& frame, DrawRect picture, ArgbImage out)
{
    if (frame.width <= 0 || frame.height <= 0 || picture.w <= 0 || picture.h <= 0) return {};
    return {std::clamp(picture.x, 0, out.width), std::clamp(picture.x + picture.w, 0, out.width),
            std::clamp(picture.y, 0, out.height), std::clamp(picture.y + picture.h, 0, out.height)};
}

}  // namespace

WindowRows ScaleFrameRowsToArgb(const Framebuffer& frame, const Palette& palette, DrawRect picture, ArgbImage out,
                                int firstRow, int rowCount)
{
    if (out.pixels == nullptr || out.width <= 0 || out.height <= 0 || rowCount <= 0) return {};
    const Visible v = VisiblePart(frame, picture, out);
    if (v.Empty()) return {};
    const auto argb = PaletteToArgb(palette);
    // Window column -> frame column, for the columns the image shows.
    std::vector<int> columns(static_cast<std::size_t>(v.right - v.left));
    for (int x = v.left; x < v.right; ++x) {
        columns[static_cast<std::size_t>(x - v.left)] = ShownToFrame(x - picture.x, picture.w, frame.width);
    }
    const bool oneToOne = picture.w == frame.width && v.left == picture.x;
    WindowRows painted{};
    int previousFrameRow = -1;
    const std::uint32_t* previousRow = nullptr;
    for (int y = v.top; y < v.bottom; ++y) {
        const int frameRow = ShownToFrame(y - picture.y, picture.h, frame.height);
        if (frameRow < firstRow) continue;
        if (frameRow >= firstRow + rowCount) break;  // rows only go down the frame
        std::uint32_t* row = Row(out, y);
        if (frameRow == previousFrameRow) {
            // A repeated frame row: the window row above already has it.
            std::memcpy(row + v.left, previousRow + v.left, static_cast<std::size_t>(v.right - v.left) * sizeof *row);
        } else {
            const std::uint8_t* in = &frame.pixels[static_cast<std::size_t>(frameRow) * frame.width];
            if (oneToOne) {
                for (int x = v.left; x < v.right; ++x) row[x] = argb[in[x - v.left] & 15];
            } else {
                for (int x = v.left; x < v.right; ++x) row[x] = argb[in[columns[static_cast<std::size_t>(x - v.left)]] & 15];
            }
        }
        if (painted.count == 0) painted.top = y;
        ++painted.count;
        previousFrameRow = frameRow;
        previousRow = row;
    }
    return painted;
}

void ScaleFrameToArgb(const Framebuffer& frame, const Palette& palette, DrawRect picture, ArgbImage out)
{
    if (out.pixels == nullptr || out.width <= 0 || out.height <= 0) return;
    const Visible v = VisiblePart(frame, picture, out);
    if (v.Empty()) {
        for (int y = 0; y < out.height; ++y) FillBlack(Row(out, y), 0, out.width);
        return;
    }
    for (int y = 0; y < out.height; ++y) {
        std::uint32_t* row = Row(out, y);
        if (y < v.top || y >= v.bottom) {
            FillBlack(row, 0, out.width);
        } else {
            FillBlack(row, 0, v.left);
            FillBlack(row, v.right, out.width);
        }
    }
    ScaleFrameRowsToArgb(frame, palette, picture, out, 0, frame.height);
}
