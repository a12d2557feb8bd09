/*
 * Builds the picture expected at a key wait and reports the first place where the real frame
 * departs from it. LearnStaticScene has to run first, since it fills the stored scene that every
 * later comparison starts from. SceneProblem copies that scene, paints the five bands and then the
 * cursor from the model, and compares row by row. A waiting message box is judged by its colours
 * alone, not by its text.
 */
#include "scene_model.h"

#include <array>
#include <cstring>

#include "decoder/message_box.h"
#include "scene/colour_table.h"
#include "scene/layout.h"

namespace {

// Kept between calls until the next LearnStaticScene. It also holds the bands of the first frame,
// which does no harm because SceneProblem repaints all five.
Framebuffer staticScene;

// There is no clipping: x and y must lie inside the picture.
void Put(Framebuffer& f, int x, int y, std::uint8_t colour) { f.pixels[static_cast<std::size_t>(y) * f.width + x] = colour; }

// The cursor: a horizontal stroke from 10 px left of band 1's middle to the
// band's middle, a vertical one from there up to just below the resistor.
void PutCursor(Framebuffer& f, int band, int colour, std::uint8_t drawColour)
{
    // Distance of each band's middle from the left edge of band 1, in half bands. Bands count from
    // 1, so entry 0 is only a filler.
    static constexpr std::array<int, 6> kHalfBands = {0, 1, 5, 8, 11, 14};
    const int x = layout.bandX[1] + kHalfBands[band] * layout.halfBand;
    // Colour rows are two units apart: colour 1 lies at 25 units, colour 2 at 27, plus the margin.
    const int y = (23 + 2 * colour) * layout.unitY + layout.marginY;
    const int left = layout.bandX[1] + layout.halfBand - 10, top = layout.capBottom + layout.marginY;
    for (int px = left; px <= x; ++px) Put(f, px, y, drawColour);
    for (int py = top; py <= y; ++py) Put(f, x, py, drawColour);
}

// Takes the screen's y, not the row within the band, so patterns line up with the screen wherever
// a band begins.
std::uint8_t PatternRow(int pattern, int y)
{
    switch (pattern) {
    case 9: return (y & 1) ? 0x33 : 0xCC;
    case 10: {
        static constexpr std::array<std::uint8_t, 8> kWideDot = {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00};
        return kWideDot[y & 7];
    }
    // Any other pattern number is taken as solid; a colour using another pattern needs its own
    // case here.
    default: return 0xFF;
    }
}

void PutBand(Framebuffer& f, int band, int pattern, std::uint8_t colour)
{
    const int left = layout.bandX[band], right = left + layout.bandWidth;
    const int top = band == 1 ? layout.capTop : layout.midTop, bottom = band == 1 ? layout.capBottom : layout.midBottom;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool edge = x == left || x == right || y == top || y == bottom;
            // Bit 7 belongs to screen columns divisible by 8: x = 10 gives 10 & 7 = 2, so bit 5
            // decides.
            const bool set = (PatternRow(pattern, y) >> (7 - (x & 7))) & 1;
            Put(f, x, y, edge ? 15 : set ? colour : 0);
        }
    }
}

}  // namespace

void LearnStaticScene(const Framebuffer& startFrame)
{
    staticScene = startFrame;
    // A run starts with the cursor at band 1, colour 1. Drawing it in 0 blacks it out; otherwise
    // it would stay in every expected picture.
    PutCursor(staticScene, 1, 1, 0);
}

std::string SceneProblem(const Framebuffer& frame, const EditorModel& model)
{
    // Static so that assign can reuse the memory at each key wait; all pixels are overwritten, so
    // nothing remains from the last call.
    static Framebuffer expected;
    expected.width = staticScene.width;
    expected.height = staticScene.height;
    expected.pixels.assign(staticScene.pixels.begin(), staticScene.pixels.end());
    for (int band = 1; band <= 5; ++band) {
        const int colour = model.bandColour[band];
        if (colour == 0) PutBand(expected, band, kEmptyLookPattern, kEmptyLookColour);
        else PutBand(expected, band, colourTable[colour].fillPattern, static_cast<std::uint8_t>(colourTable[colour].fillColour));
    }
    const BoxRect box = MessageBoxRectangle();
    // Read from the frame itself because two schemes are allowed; the pair of colours is checked
    // at the end.
    const std::uint8_t outline = frame.At(box.left, box.top);
    const bool boxShown = model.BoxWaiting();
    if (boxShown && outline == 0) return "no message box, though the model has one waiting";
    // The cursor stays at its place while a box waits.
    PutCursor(expected, model.band, model.colour, 15);
    for (int y = 0; y < frame.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * frame.width;
        const bool boxRow = boxShown && y >= box.top && y <= box.bottom;
        // Equal rows are settled in one comparison. Rows crossing a waiting box go pixel by pixel,
        // as the expected picture has no box.
        if (!boxRow && std::memcmp(&frame.pixels[row], &expected.pixels[row], static_cast<std::size_t>(frame.width)) == 0) {
            continue;
        }
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t got = frame.At(x, y);
            if (boxRow && x >= box.left && x <= box.right) {
                const bool edge = x == box.left || x == box.right || y == box.top || y == box.bottom;
                const std::uint8_t fill = frame.At(box.right - 1, box.bottom - 1);
                // The border must be all outline colour; inside, outline and fill colours may mix
                // freely.
                if (edge ? got != outline : got != outline && got != fill) {
                    return "box pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got);
                }
                continue;
            }
            if (got != expected.At(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
                       ", expected " + std::to_string(expected.At(x, y));
            }
        }
    }
    if (boxShown) {
        // One box, in one of the two colour schemes.
        const std::uint8_t fill = frame.At(box.right - 1, box.bottom - 1);
        if (!((outline == 14 && fill == 4) || (outline == 4 && fill == 3))) return "a box in unknown colours";
    }
    return "";
}
