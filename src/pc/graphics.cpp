/*
 * Draws into one shared framebuffer that holds a palette index per byte; the palette stays apart
 * until the host presents both. InitGraph sets up the frame, palette and drawing state, and the
 * drawing calls stop the program without it. They turn viewport-relative coordinates into screen
 * pixels, cut them to ActiveClip and raise the generation counter. PresentIfChanged compares that
 * counter with the last one shown, so several changes can reach the host as one picture. Glyphs
 * from code 0x80 on are looked up in RegisterBGIdriver, so their vector and far block must be in
 * place before that call.
 */
#include "pc/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "pc/bios_vectors.h"
#include "pc/ega_colour.h"
#include "pc/program_exit.h"
#include "pc/rom_font.h"

namespace {

bool graphicsOpen = false;
Framebuffer frame;
Palette palette = kDefaultPalette;
DrawingState state;
const std::uint8_t* upperGlyphs = nullptr;  // captured at driver registration
bool linkedDriverSound = true;
std::uint64_t generation = 0;               // bumped by every change of the picture
// A value the counter does not reach in practice, so the first picture after a start or a reset is
// presented.
std::uint64_t presentedGeneration = ~0ULL;

using PatternRows = std::array<std::uint8_t, 8>;

// For each glyph row, a mask with 0xFF in the byte of every set pixel, in
// memory order (bit 7, the leftmost pixel, is the first byte).
constexpr std::array<std::uint64_t, 256> kGlyphRowMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        std::uint8_t bytes[8];
        for (int column = 0; column < 8; ++column) bytes[column] = ((bits >> (7 - column)) & 1) ? 0xFF : 0x00;
        std::uint64_t mask = 0;
        for (int i = 0; i < 8; ++i) {
            // The shift follows the machine's byte order so that the mask lines up with eight
            // pixels copied by memcpy. The row 0x80 gives 0xFF on a little-endian machine and
            // 0xFF00000000000000 on a big-endian one.
            const int shift = std::endian::native == std::endian::little ? 8 * i : 8 * (7 - i);
            mask |= static_cast<std::uint64_t>(bytes[i]) << shift;  // byte i in memory holds column i
        }
        masks[bits] = mask;
    }
    return masks;
}();

// Eight rows of eight pixels, bit 7 leftmost. A pattern without a case of its own fills solid.
PatternRows RowsOf(std::int16_t pattern)
{
    switch (pattern) {
    case EmptyFill: return {0, 0, 0, 0, 0, 0, 0, 0};
    case InterleaveFill: return {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33};
    case WideDotFill: return {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00};
    default: return {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    }
}

// The first graphics operation without a graphics mode stops the program.
void RequireGraphicsMode()
{
    if (graphicsOpen) return;
    CurrentHost().WriteConsoleLine(kNoGraphicsModeLine);
    ExitProgram(kNoGraphicsModeStatus);
}

// The rectangle drawing may touch, in screen pixels, both ends included.
struct Clip {
    int x1, y1, x2, y2;
};

// With clipping off the frame still bounds the drawing, so no pixel index leaves the buffer. A
// view port wholly outside the frame gives a clip whose ends are crossed, and then nothing is
// drawn: x from 700 to 800 on a frame 640 wide becomes 700 to 639.
Clip ActiveClip()
{
    Clip clip{0, 0, frame.width - 1, frame.height - 1};
    if (state.viewPort.clip) {
        clip.x1 = std::max<int>(clip.x1, state.viewPort.x1);
        clip.y1 = std::max<int>(clip.y1, state.viewPort.y1);
        clip.x2 = std::min<int>(clip.x2, state.viewPort.x2);
        clip.y2 = std::min<int>(clip.y2, state.viewPort.y2);
    }
    return clip;
}

void PlotScreen(int x, int y, std::uint8_t colour, const Clip& clip)
{
    if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2) return;
    frame.pixels[static_cast<std::size_t>(y) * frame.width + x] = colour;
}

// Only the low four bits count, so 17 draws as 1 and the index stays within the sixteen palette
// entries.
std::uint8_t ColourIndex(std::int16_t colour) { return static_cast<std::uint8_t>(colour & 15); }

// A run of one colour: short runs (band and swatch rows) are stored eight
// bytes at a time, where a call of memset would cost more than the work.
void FillRun(std::uint8_t* out, std::uint8_t colour, std::size_t count)
{
    if (count >= 64) {
        std::memset(out, colour, count);
        return;
    }
    // The multiplication repeats the colour in every byte: 5 gives 0x0505050505050505. A run of 20
    // then takes two stores of eight and four single bytes.
    const std::uint64_t eight = 0x0101010101010101ULL * colour;
    std::size_t done = 0;
    for (; done + 8 <= count; done += 8) std::memcpy(out + done, &eight, 8);
    for (; done < count; ++done) out[done] = colour;
}

// Fills a viewport-relative rectangle with a pattern aligned to the screen.
void FillRect(int x1, int y1, int x2, int y2, const PatternRows& rows, std::uint8_t colour)
{
    // The corners may come in any order; the clipping below needs the smaller one first.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const Clip clip = ActiveClip();
    const int left = std::max(x1 + state.viewPort.x1, clip.x1);
    const int right = std::min(x2 + state.viewPort.x1, clip.x2);
    const int top = std::max(y1 + state.viewPort.y1, clip.y1);
    const int bottom = std::min(y2 + state.viewPort.y1, clip.y2);
    if (left > right || top > bottom) return;
    const auto width = static_cast<std::size_t>(right - left + 1);
    const bool uniform = std::all_of(rows.begin(), rows.end(), [&](std::uint8_t r) { return r == rows[0]; }) &&
                         (rows[0] == 0x00 || rows[0] == 0xFF);
    // Only full-width rows follow each other in memory without a gap, so only they can be filled
    // by a single memset.
    if (uniform && width == static_cast<std::size_t>(frame.width)) {
        // Whole rows of one colour: one run over the block.
        std::memset(&frame.pixels[static_cast<std::size_t>(top) * frame.width], rows[0] ? colour : 0,
                    width * static_cast<std::size_t>(bottom - top + 1));
        return;
    }
    // Each pattern row as eight pixels starting at `left`, stored eight at a time.
    std::array<std::uint64_t, 8> rowPixels{};
    for (int r = 0; r < 8; ++r) {
        std::uint8_t eight[8];
        // The screen column picks the pattern bit, so bars side by side join without a seam. With
        // left at 10 and the row 0x80, only i = 6 is set, which is column 16.
        for (int i = 0; i < 8; ++i) eight[i] = ((rows[r] >> (7 - ((left + i) & 7))) & 1) ? colour : 0;
        std::memcpy(&rowPixels[r], eight, 8);
    }
    for (int y = top; y <= bottom; ++y) {
        std::uint8_t* row = &frame.pixels[static_cast<std::size_t>(y) * frame.width] + left;
        const int r = y & 7;
        if (rows[r] == 0x00 || rows[r] == 0xFF) {
            FillRun(row, rows[r] ? colour : 0, width);
            continue;
        }
        std::size_t done = 0;
        // The pattern repeats every eight columns, so the same eight bytes fit at each step; the
        // last few pixels take the first bytes of them.
        for (; done + 8 <= width; done += 8) std::memcpy(row + done, &rowPixels[r], 8);
        const auto* tail = reinterpret_cast<const std::uint8_t*>(&rowPixels[r]);
        for (std::size_t i = 0; done < width; ++done, ++i) row[done] = tail[i];
    }
}

// A one-pixel line between viewport-relative points; a thick line adds the
// neighbours across its main direction.
void DrawLine(int x1, int y1, int x2, int y2, int thickness)
{
    const Clip clip = ActiveClip();
    const std::uint8_t colour = ColourIndex(state.colour);
    // Thick lines skip both straight-line shortcuts, because they also need the neighbouring
    // pixels.
    if (y1 == y2 && thickness != ThickWidth) {
        // A horizontal line: one run of a row.
        const int py = y1 + state.viewPort.y1;
        const int left = std::max(std::min(x1, x2) + state.viewPort.x1, clip.x1);
        const int right = std::min(std::max(x1, x2) + state.viewPort.x1, clip.x2);
        if (py >= clip.y1 && py <= clip.y2 && left <= right) {
            FillRun(&frame.pixels[static_cast<std::size_t>(py) * frame.width + left], colour,
                    static_cast<std::size_t>(right - left + 1));
        }
        return;
    }
    if (x1 == x2 && thickness != ThickWidth) {
        const int px = x1 + state.viewPort.x1;
        const int top = std::max(std::min(y1, y2) + state.viewPort.y1, clip.y1);
        const int bottom = std::min(std::max(y1, y2) + state.viewPort.y1, clip.y2);
        if (px < clip.x1 || px > clip.x2) return;
        for (int py = top; py <= bottom; ++py) frame.pixels[static_cast<std::size_t>(py) * frame.width + px] = colour;
        return;
    }
    // Bresenham's line: err tells which axis is due for a step. From (0,0) to (3,1) it starts at 2
    // and plots (0,0), (1,0), (2,1) and (3,1). Points outside the clip are walked but not plotted,
    // so clipping never changes the slope of the visible part.
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool wide = thickness == ThickWidth;
    const bool mostlyHorizontal = dx >= dy;
    int err = dx - dy;
    int x = x1, y = y1;
    for (;;) {
        const int px = x + state.viewPort.x1, py = y + state.viewPort.y1;
        PlotScreen(px, py, colour, clip);
        if (wide) {
            if (mostlyHorizontal) {
                PlotScreen(px, py - 1, colour, clip);
                PlotScreen(px, py + 1, colour, clip);
            } else {
                PlotScreen(px - 1, py, colour, clip);
                PlotScreen(px + 1, py, colour, clip);
            }
        }
        if (x == x2 && y == y2) break;
        // Both tests use the error from before the step, so one pass can move in x and y together,
        // which makes a diagonal step.
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

// Draws nested one-pixel rectangles and stops when opposite sides would cross. For corners 0 and 3
// with width 3, insets 0 and 1 are drawn; inset 2 would put the left side at 2 and the right one
// at 1.
void OutlineRect(int x1, int y1, int x2, int y2, int width)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // A thick outline grows inwards, so a rectangle never covers more than
    // its own corners say.
    for (int inset = 0; inset < width && x1 + inset <= x2 - inset && y1 + inset <= y2 - inset; ++inset) {
        const int l = x1 + inset, t = y1 + inset, r = x2 - inset, b = y2 - inset;
        DrawLine(l, t, r, t, 1);
        DrawLine(r, t, r, b, 1);
        DrawLine(r, b, l, b, 1);
        DrawLine(l, b, l, t, 1);
    }
}

}  // namespace

std::int16_t RegisterBGIdriver()
{
    // The pointer is kept, not the glyphs, so the block must stay alive while text is drawn. A
    // later change of the vector has no effect until this runs again, and an address with no
    // mapped block leaves it null.
    upperGlyphs = ResolveFarPointer(ReadUpperGlyphVector());
    return linkedDriverSound ? kEgaVgaDriver : kInvalidDriverResult;
}

void SetLinkedDriverSound(bool sound) { linkedDriverSound = sound; }

void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view /*driverPath*/)
{
    ScreenMode best;
    // On failure driver and mode keep the caller's values, and the next drawing call stops the
    // program.
    if (!CurrentHost().OpenScreen(best) || best.width <= 0 || best.height <= 0) {
        graphicsOpen = false;
        return;
    }
    driver = kEgaVgaDriver;
    mode = best.height >= kVgaMode.height ? 2 : best.height >= kEgaMode.height ? 1 : 0;
    frame.width = best.width;
    frame.height = best.height;
    frame.pixels.assign(static_cast<std::size_t>(best.width) * best.height, 0);
    palette = kDefaultPalette;
    state = DrawingState{};
    // This must follow the reset of the state, which would wipe it. The ends are inclusive, hence
    // the minus one.
    state.viewPort = {0, 0, static_cast<std::int16_t>(best.width - 1), static_cast<std::int16_t>(best.height - 1), true};
    graphicsOpen = true;
    ++generation;
}

// Without a graphics mode the size queries answer 0 instead of stopping the program.
std::int16_t GetMaxX() { return graphicsOpen ? static_cast<std::int16_t>(frame.width - 1) : 0; }
std::int16_t GetMaxY() { return graphicsOpen ? static_cast<std::int16_t>(frame.height - 1) : 0; }

void SetViewPort(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool clip)
{
    RequireGraphicsMode();
    // The corners are stored as given, since ActiveClip cuts them to the frame when something is
    // drawn. No pixel changes, so the generation stays.
    state.viewPort = {x1, y1, x2, y2, clip};
}

void ClearViewPort()
{
    RequireGraphicsMode();
    const ViewPort& vp = state.viewPort;
    // The corners are relative to the view port, so its own top left is 0,0. The cleared pixels
    // hold index 0 and show whatever colour that entry has.
    FillRect(0, 0, vp.x2 - vp.x1, vp.y2 - vp.y1, RowsOf(EmptyFill), 0);
    ++generation;
}

void SetColor(std::int16_t colour)
{
    RequireGraphicsMode();
    state.colour = colour;
}

void SetBkColor(std::int16_t colour)
{
    RequireGraphicsMode();
    // The background is palette entry 0; it takes the standard look of the
    // colour asked for, so background 0 makes entry 0 black.
    palette[0] = kDefaultPalette[colour & 15];
    // The pixels stay as they are, but those holding index 0 take on the new look, so the picture
    // has to be presented again.
    ++generation;
}

void SetPalette(std::int16_t entry, std::int16_t egaValue)
{
    RequireGraphicsMode();
    // Both values wrap into range: entry 17 changes entry 1, and the value 64 is stored as 0.
    palette[entry & 15] = static_cast<std::uint8_t>(egaValue & 63);
    ++generation;
}

void SetFillStyle(std::int16_t pattern, std::int16_t colour)
{
    RequireGraphicsMode();
    state.fillPattern = pattern;
    state.fillColour = colour;
}

void SetLineStyle(std::int16_t style, std::uint16_t /*pattern*/, std::int16_t thickness)
{
    RequireGraphicsMode();
    state.lineStyle = style;
    state.lineThickness = thickness;
}

void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    RequireGraphicsMode();
    FillRect(x1, y1, x2, y2, RowsOf(state.fillPattern), ColourIndex(state.fillColour));
    ++generation;
}

void Bar3D(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth, bool top)
{
    RequireGraphicsMode();
    FillRect(x1, y1, x2, y2, RowsOf(state.fillPattern), ColourIndex(state.fillColour));
    const int width = state.lineThickness == ThickWidth ? 3 : 1;
    // The outline comes after the fill so that it stays visible on top; it uses the drawing
    // colour, not the fill colour.
    OutlineRect(x1, y1, x2, y2, width);
    if (depth > 0) {
        const int right = std::max(x1, x2), upper = std::min(y1, y2), lower = std::max(y1, y2);
        const int left = std::min(x1, x2);
        // The depth edges rise to the right at 45 degrees: from right 100 and lower 80, a depth of
        // 10 leads to (110,70). The bottom edge and the back side are drawn for any positive
        // depth, the three lines of the lid only with top.
        DrawLine(right, lower, right + depth, lower - depth, width);
        DrawLine(right + depth, lower - depth, right + depth, upper - depth, width);
        if (top) {
            DrawLine(right, upper, right + depth, upper - depth, width);
            DrawLine(left, upper, left + depth, upper - depth, width);
            DrawLine(left + depth, upper - depth, right + depth, upper - depth, width);
        }
    }
    ++generation;
}

void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    RequireGraphicsMode();
    DrawLine(x1, y1, x2, y2, state.lineThickness);
    ++generation;
}

void OutTextXY(std::int16_t x, std::int16_t y, std::string_view codes)
{
    RequireGraphicsMode();
    const Clip clip = ActiveClip();
    const std::uint8_t colour = ColourIndex(state.colour);
    int cellX = x + state.viewPort.x1;
    const int cellY = y + state.viewPort.y1;
    for (const char ch : codes) {
        const auto code = static_cast<std::uint8_t>(ch);
        // Without captured upper glyphs, a code from 0x80 on has no glyph and draws nothing.
        const std::uint8_t* glyph = code < 0x80 ? &kRomFontLowerHalf[code * 8u]
                                   : upperGlyphs ? upperGlyphs + (code - 0x80) * 8 : nullptr;
        // The fast path below writes eight bytes straight into a row with no clip test, so the
        // whole cell must lie inside. A cell cut by an edge goes pixel by pixel through
        // PlotScreen.
        const bool wholeCellInside = cellX >= clip.x1 && cellX + kGlyphSize - 1 <= clip.x2 && cellY >= clip.y1 &&
                                     cellY + kGlyphSize - 1 <= clip.y2;
        if (glyph != nullptr && wholeCellInside) {
            // Eight pixels a row at once: the glyph row as a byte mask, blended.
            const std::uint64_t ink = 0x0101010101010101ULL * colour;
            for (int row = 0; row < 8; ++row) {
                if (glyph[row] == 0) continue;
                std::uint8_t* out = &frame.pixels[static_cast<std::size_t>(cellY + row) * frame.width + cellX];
                const std::uint64_t mask = kGlyphRowMasks[glyph[row]];
                std::uint64_t pixels;
                std::memcpy(&pixels, out, 8);
                // Clear glyph pixels keep what was there, so text has no background of its own:
                // with colour 4 over 7, set pixels become 4 and the others stay 7.
                pixels = (pixels & ~mask) | (ink & mask);
                std::memcpy(out, &pixels, 8);
            }
        } else if (glyph != nullptr) {
            for (int row = 0; row < 8; ++row) {
                for (int column = 0; column < 8; ++column) {
                    if ((glyph[row] >> (7 - column)) & 1) PlotScreen(cellX + column, cellY + row, colour, clip);
                }
            }
        }
        // The cell advances even when no glyph was drawn, so the characters after it keep their
        // columns.
        cellX += kGlyphSize;
    }
    ++generation;
}

void CloseGraph()
{
    if (!graphicsOpen) return;
    // The last picture has to go out while graphicsOpen is still true, as PresentIfChanged does
    // nothing afterwards. A second CloseGraph returns at the test above.
    PresentIfChanged();
    CurrentHost().CloseScreen();
    graphicsOpen = false;
}

// Text mode is already back after CloseGraph; this neither switches again
// nor writes anything.
void RestoreCrtMode() {}

bool GraphicsModeOpen() { return graphicsOpen; }
const Framebuffer& ScreenFramebuffer() { return frame; }
const Palette& ScreenPalette() { return palette; }
const DrawingState& CurrentDrawingState() { return state; }

void PresentIfChanged()
{
    if (!graphicsOpen || presentedGeneration == generation) return;
    // Noted before the host is called, so a nested call during Present finds nothing new to show.
    presentedGeneration = generation;
    CurrentHost().Present(frame, palette);
}

// Puts the drawing side back to its start without calling the host, so an open screen is not
// closed here. The linkedDriverSound setting is kept, and upper glyphs are missing until
// RegisterBGIdriver runs again.
void ResetGraphics()
{
    graphicsOpen = false;
    frame = Framebuffer{};
    palette = kDefaultPalette;
    state = DrawingState{};
    upperGlyphs = nullptr;
    ++generation;
    presentedGeneration = ~0ULL;
}
