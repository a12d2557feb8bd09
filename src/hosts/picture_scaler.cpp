#include "hosts/picture_scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "hosts/sharp_taps.h"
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

// a with `weight` 256ths of b, channel by channel and rounded: red and
// blue in one multiply, alpha and green in another (no lane carries into the
// next). Equal colours mix to themselves; any weight of a different colour
// shows.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    constexpr std::uint32_t kLanes = 0x00FF00FFu, kHalf = 0x00800080u;
    const std::uint32_t keep = kSharpWeightOne - weight;
    const std::uint32_t redBlue = (((a & kLanes) * keep + (b & kLanes) * weight + kHalf) >> 8) & kLanes;
    const std::uint32_t alphaGreen = ((((a >> 8) & kLanes) * keep + ((b >> 8) & kLanes) * weight + kHalf) >> 8) & kLanes;
    return redBlue | (alphaGreen << 8);
}

// The taps of the last picture, across (axis 0) and down (1): a window
// keeps its size from one present to the next, and a key's few rows should
// not pay for the whole picture's taps. One cache a thread, as each host
// paints from one thread.
const std::vector<SharpTap>& CachedTaps(int axis, int shownSize, int frameSize)
{
    struct Cached {
        int shownSize = -1, frameSize = -1;
        std::vector<SharpTap> taps;
    };
    thread_local Cached cached[2];
    Cached& c = cached[axis];
    if (c.shownSize != shownSize || c.frameSize != frameSize) c = {shownSize, frameSize, SharpTaps(shownSize, frameSize)};
    return c.taps;
}

WindowRows SharpRows(const Framebuffer& frame, const Palette& palette, DrawRect picture, ArgbImage out, int firstRow,
                     int rowCount)
{
    const Visible v = VisiblePart(frame, picture, out);
    if (v.Empty()) return {};
    const auto argb = PaletteToArgb(palette);
    const std::vector<SharpTap>& columns = CachedTaps(0, picture.w, frame.width);
    const std::vector<SharpTap>& rows = CachedTaps(1, picture.h, frame.height);
    const auto width = static_cast<std::size_t>(v.right - v.left);
    // Frame rows scaled across the visible columns: a device row needs one
    // or two neighbouring frame rows, so two slots by the row's parity keep
    // every pair at hand.
    std::vector<std::uint32_t> across[2] = {std::vector<std::uint32_t>(width), std::vector<std::uint32_t>(width)};
    int acrossRow[2] = {-1, -1};
    auto scaledAcross = [&](int frameRow) -> const std::uint32_t* {
        std::vector<std::uint32_t>& slot = across[frameRow & 1];
        if (acrossRow[frameRow & 1] == frameRow) return slot.data();
        acrossRow[frameRow & 1] = frameRow;
        const std::uint8_t* in = &frame.pixels[static_cast<std::size_t>(frameRow) * frame.width];
        const SharpTap* tap = &columns[static_cast<std::size_t>(v.left - picture.x)];
        for (std::size_t x = 0; x < width; ++x, ++tap) {
            const std::uint32_t colour = argb[in[tap->first] & 15];
            slot[x] = tap->next == 0 ? colour : Mix(colour, argb[in[tap->first + 1] & 15], tap->next);
        }
        return slot.data();
    };
    WindowRows painted{};
    const SharpTap* previousTap = nullptr;
    const std::uint32_t* previousRow = nullptr;
    for (int y = v.top; y < v.bottom; ++y) {
        const SharpTap& tap = rows[static_cast<std::size_t>(y - picture.y)];
        if (tap.first + (tap.next != 0 ? 1 : 0) < firstRow) continue;
        if (tap.first >= firstRow + rowCount) break;  // rows only go down the frame
        std::uint32_t* row = Row(out, y) + v.left;
        if (previousTap != nullptr && tap == *previousTap) {
            std::memcpy(row, previousRow, width * sizeof *row);
        } else if (tap.next == 0) {
            std::memcpy(row, scaledAcross(tap.first), width * sizeof *row);
        } else {
            const std::uint32_t* upper = scaledAcross(tap.first);
            const std::uint32_t* lower = scaledAcross(tap.first + 1);
            for (std::size_t x = 0; x < width; ++x) row[x] = Mix(upper[x], lower[x], tap.next);
        }
        if (painted.count == 0) painted.top = y;
        ++painted.count;
        previousTap = &tap;
        previousRow = row;
    }
    return painted;
}

void FillBars(const Visible& v, ArgbImage out)
{
    for (int y = 0; y < out.height; ++y) {
        std::uint32_t* row = Row(out, y);
        if (v.Empty() || y < v.top || y >= v.bottom) {
            FillBlack(row, 0, out.width);
        } else {
            FillBlack(row, 0, v.left);
            FillBlack(row, v.right, out.width);
        }
    }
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
    PaintPicture(frame, palette, {picture, PictureFilter::Nearest}, out);
}

WindowRows PaintPictureRows(const Framebuffer& frame, const Palette& palette, PicturePlace place, ArgbImage out,
                            int firstRow, int rowCount)
{
    if (place.filter == PictureFilter::Nearest) return ScaleFrameRowsToArgb(frame, palette, place.rect, out, firstRow, rowCount);
    if (out.pixels == nullptr || out.width <= 0 || out.height <= 0 || rowCount <= 0) return {};
    return SharpRows(frame, palette, place.rect, out, firstRow, rowCount);
}

void PaintPicture(const Framebuffer& frame, const Palette& palette, PicturePlace place, ArgbImage out)
{
    if (out.pixels == nullptr || out.width <= 0 || out.height <= 0) return;
    const Visible v = VisiblePart(frame, place.rect, out);
    FillBars(v, out);
    if (!v.Empty()) PaintPictureRows(frame, palette, place, out, 0, frame.height);
}
