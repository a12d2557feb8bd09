#include "hosts/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "hosts/sharp_taps.h"
#include "pc/ega_colour.h"

namespace {

// Window row y of a strip that holds it.
std::uint32_t* Row(const WindowStrip& out, int y)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out.rows.pixels) +
                                            static_cast<std::ptrdiff_t>(y - out.top) * out.rows.pitchBytes);
}

WindowStrip WholeWindow(ArgbImage out) { return {out, 0, out.height}; }

void FillBlack(std::uint32_t* row, int from, int to)
{
    if (to > from) std::fill(row + from, row + to, kBarColour);
}

// The picture's part inside the window, in window coordinates; empty when
// there is nothing to show.
struct Visible {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};

Visible VisiblePart(const Framebuffer& frame, DrawRect picture, int windowW, int windowH)
{
    if (frame.width <= 0 || frame.height <= 0 || picture.w <= 0 || picture.h <= 0) return {};
    return {std::clamp(picture.x, 0, windowW), std::clamp(picture.x + picture.w, 0, windowW),
            std::clamp(picture.y, 0, windowH), std::clamp(picture.y + picture.h, 0, windowH)};
}

// The first and one past the last of the window rows that lie in the
// picture and in the strip.
int FirstRow(const Visible& v, const WindowStrip& out) { return std::max(v.top, out.top); }
int EndRow(const Visible& v, const WindowStrip& out) { return std::min(v.bottom, out.top + out.rows.height); }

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

using ArgbPalette = std::array<std::uint32_t, 16>;

// The picture's visible columns of the strip's window rows that show
// frame rows firstRow to firstRow + rowCount - 1, nearest neighbour; returns
// those rows.
WindowRows NearestRows(const Framebuffer& frame, const ArgbPalette& argb, DrawRect picture, const Visible& v,
                       const WindowStrip& out, int firstRow, int rowCount)
{
    // Window column -> frame column, for the columns the window shows.
    std::vector<int> columns(static_cast<std::size_t>(v.right - v.left));
    for (int x = v.left; x < v.right; ++x) {
        columns[static_cast<std::size_t>(x - v.left)] = ShownToFrame(x - picture.x, picture.w, frame.width);
    }
    const bool oneToOne = picture.w == frame.width && v.left == picture.x;
    WindowRows painted{};
    int previousFrameRow = -1;
    const std::uint32_t* previousRow = nullptr;
    for (int y = FirstRow(v, out); y < EndRow(v, out); ++y) {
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

// The same, sharp.
WindowRows SharpRows(const Framebuffer& frame, const ArgbPalette& argb, DrawRect picture, const Visible& v,
                     const WindowStrip& out, int firstRow, int rowCount)
{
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
    for (int y = FirstRow(v, out); y < EndRow(v, out); ++y) {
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

// The same by the place's filter.
WindowRows PictureRows(const Framebuffer& frame, const Palette& palette, PicturePlace place, const WindowStrip& out,
                       int firstRow, int rowCount)
{
    const Visible v = VisiblePart(frame, place.rect, out.rows.width, out.windowHeight);
    if (v.Empty()) return {};
    const ArgbPalette argb = PaletteToArgb(palette);
    if (place.filter == PictureFilter::Nearest) return NearestRows(frame, argb, place.rect, v, out, firstRow, rowCount);
    return SharpRows(frame, argb, place.rect, v, out, firstRow, rowCount);
}

void FillBars(const Visible& v, const WindowStrip& out)
{
    for (int y = out.top; y < out.top + out.rows.height; ++y) {
        std::uint32_t* row = Row(out, y);
        if (v.Empty() || y < v.top || y >= v.bottom) {
            FillBlack(row, 0, out.rows.width);
        } else {
            FillBlack(row, 0, v.left);
            FillBlack(row, v.right, out.rows.width);
        }
    }
}

bool Paintable(const ArgbImage& out) { return out.pixels != nullptr && out.width > 0 && out.height > 0; }

}  // namespace

WindowRows WindowRowsShowing(const Framebuffer& frame, PicturePlace place, int windowW, int windowH, int firstRow,
                             int rowCount)
{
    const DrawRect picture = place.rect;
    const Visible v = VisiblePart(frame, picture, windowW, windowH);
    if (v.Empty() || rowCount <= 0) return {};
    // A window row shows one frame row (nearest) or a blend of two (sharp);
    // frame rows only go down the window.
    const bool sharp = place.filter == PictureFilter::Sharp;
    const std::vector<SharpTap>* taps = sharp ? &CachedTaps(1, picture.h, frame.height) : nullptr;
    WindowRows rows{};
    for (int y = v.top; y < v.bottom; ++y) {
        int first = 0, last = 0;
        if (sharp) {
            const SharpTap& tap = (*taps)[static_cast<std::size_t>(y - picture.y)];
            first = tap.first;
            last = tap.first + (tap.next != 0 ? 1 : 0);
        } else {
            first = last = ShownToFrame(y - picture.y, picture.h, frame.height);
        }
        if (last < firstRow) continue;
        if (first >= firstRow + rowCount) break;
        if (rows.count == 0) rows.top = y;
        ++rows.count;
    }
    return rows;
}

WindowRows ScaleFrameRowsToArgb(const Framebuffer& frame, const Palette& palette, DrawRect picture, ArgbImage out,
                                int firstRow, int rowCount)
{
    return PaintPictureRows(frame, palette, {picture, PictureFilter::Nearest}, out, firstRow, rowCount);
}

void ScaleFrameToArgb(const Framebuffer& frame, const Palette& palette, DrawRect picture, ArgbImage out)
{
    PaintPicture(frame, palette, {picture, PictureFilter::Nearest}, out);
}

WindowRows PaintPictureRows(const Framebuffer& frame, const Palette& palette, PicturePlace place, ArgbImage out,
                            int firstRow, int rowCount)
{
    if (!Paintable(out) || rowCount <= 0) return {};
    return PictureRows(frame, palette, place, WholeWindow(out), firstRow, rowCount);
}

void PaintPicture(const Framebuffer& frame, const Palette& palette, PicturePlace place, ArgbImage out)
{
    if (Paintable(out)) PaintPictureStrip(frame, palette, place, WholeWindow(out));
}

void PaintPictureStrip(const Framebuffer& frame, const Palette& palette, PicturePlace place, const WindowStrip& out)
{
    if (!Paintable(out.rows) || out.top < 0) return;
    FillBars(VisiblePart(frame, place.rect, out.rows.width, out.windowHeight), out);
    PictureRows(frame, palette, place, out, 0, frame.height);
}
