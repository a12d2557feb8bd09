/*
 * Takes a screenshot of the whole window and checks it in two passes. The first pass works out,
 * for each window pixel, which colour the frame and palette call for, and records in a map the
 * first pixel value seen for that colour; a later pixel with another value is a difference. The
 * second pass walks that map, checking that no two colours share a pixel value and reading each
 * value back through an installed colormap to see whether it shows the wanted colour. Once a
 * difference is found the remaining checks are skipped, but the list of colours seen is still
 * completed.
 */
#include "palette_compare.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "pc/ega_colour.h"

namespace {

// The format must take one unsigned long, such as "0x%lX", since it is passed straight to
// snprintf.
std::string Hex(unsigned long value, const char* format)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The first sighting of a colour. Later pixels are compared with its value; the position serves
// only the message.
struct Seen {
    unsigned long pixel;
    int x, y;  // where first
};

// How far a channel may be from the wanted colour: half a step of the
// visual's precision for that channel, and a little for the server's rounding.
int Tolerance(int bits) { return bits >= 16 ? 257 : 65535 / ((1 << bits) - 1) / 2 + 257; }

// Squared distance over three 16-bit channels. The cast comes before the multiplication because a
// single square can reach 65535 * 65535, too big for a 32-bit int.
long long Distance(const int a[3], const int b[3])
{
    long long sum = 0;
    for (int c = 0; c < 3; ++c) sum += static_cast<long long>(a[c] - b[c]) * (a[c] - b[c]);
    return sum;
}

}  // namespace

std::string PaletteDifference(Display* display, Window window, const Framebuffer& frame, const Palette& palette,
                              const DrawRect& place, std::string& found)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return "no window attributes";
    if (attributes.width < place.x + place.w || attributes.height < place.y + place.h) {
        return "window is " + std::to_string(attributes.width) + "x" + std::to_string(attributes.height) +
               ", smaller than a " + std::to_string(place.w) + "x" + std::to_string(place.h) + " picture at (" +
               std::to_string(place.x) + ", " + std::to_string(place.y) + ")";
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return "no screenshot";
    const auto argb = PaletteToArgb(palette);
    // Each colour (0xRRGGBB) of the frame, and of the bars, to the pixel value showing it.
    std::map<std::uint32_t, Seen> shownAs;
    std::string difference;
    // The inner break leaves only the row; the test for an empty difference here is what ends the
    // scan.
    for (int y = 0; y < attributes.height && difference.empty(); ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const bool inside = x >= place.x && x < place.x + place.w && y >= place.y && y < place.y + place.h;
            std::uint32_t colour = 0;
            std::string what = "the black outside the picture";
            if (inside) {
                // Scales a window position back to a frame position, rounding down. With a 320
                // wide frame drawn 480 wide, offsets 0 and 1 give column 0, 2 gives 1 and 3 gives
                // 2; the last offset, 479, gives 319, so the result stays within the frame.
                const int fx = static_cast<int>(static_cast<long long>(x - place.x) * frame.width / place.w);
                const int fy = static_cast<int>(static_cast<long long>(y - place.y) * frame.height / place.h);
                const int index = frame.pixels[static_cast<std::size_t>(fy) * frame.width + fx] & 15;
                // Dropping the alpha byte lets a black palette entry share key 0 with the bars, so
                // both must have the same pixel value. Palette indices of equal colour share a key
                // likewise.
                colour = argb[index] & 0xFFFFFF;
                what = "frame pixel (" + std::to_string(fx) + ", " + std::to_string(fy) + "), palette index " +
                       std::to_string(index) + " " + Hex(colour, "#%06lX");
            }
            const unsigned long pixel = XGetPixel(image, x, y);
            // try_emplace leaves an existing entry alone, so `at` holds the first sighting whether
            // or not this pixel added it.
            const auto [at, first] = shownAs.try_emplace(colour, Seen{pixel, x, y});
            if (!first && at->second.pixel != pixel) {
                difference = "window pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                             Hex(pixel, "0x%lX") + ", " + what + ", whose colour is " +
                             Hex(at->second.pixel, "0x%lX") + " at (" + std::to_string(at->second.x) + ", " +
                             std::to_string(at->second.y) + ")";
                break;
            }
        }
    }
    XDestroyImage(image);
    // Precision of each channel: its bits in a visual of channels, the
    // colormap's bits otherwise.
    const Visual* visual = attributes.visual;
    const bool decomposed = visual->c_class == TrueColor || visual->c_class == DirectColor;
    // Counting the mask's set bits gives the channel's width: a 5-6-5 visual yields 5, 6 and 5.
    const int bits[3] = {decomposed ? std::popcount(visual->red_mask) : visual->bits_per_rgb,
                         decomposed ? std::popcount(visual->green_mask) : visual->bits_per_rgb,
                         decomposed ? std::popcount(visual->blue_mask) : visual->bits_per_rgb};
    // Static visuals cannot show every colour: there the nearest cell is right.
    const bool fixedCells = visual->c_class == StaticColor || visual->c_class == StaticGray;
    std::vector<XColor> cells;
    if (fixedCells) {
        cells.resize(static_cast<std::size_t>(visual->map_entries));
        // XQueryColors looks up the cell named in each entry's pixel field, so these are filled in
        // beforehand.
        for (std::size_t i = 0; i < cells.size(); ++i) cells[i].pixel = i;
    }
    // The colours a person sees are those of the colormap installed on the
    // screen: the window's own only once someone (a window manager, or the
    // program where none runs) has installed it.
    Colormap seenThrough = None;
    int installedCount = 0;
    if (Colormap* installed = XListInstalledColormaps(display, window, &installedCount); installed != nullptr) {
        // The first colormap listed is a fallback, replaced if the window's own turns up later in
        // the list. An empty list leaves None, reported below.
        for (int i = 0; i < installedCount && seenThrough != attributes.colormap; ++i) {
            if (i == 0 || installed[i] == attributes.colormap) seenThrough = installed[i];
        }
        XFree(installed);
    }
    if (seenThrough == None) return "no colormap installed on the screen";
    const std::string mapName = seenThrough == attributes.colormap ? "the window's colormap, installed,"
                                                                    : "the installed colormap (not the window's)";
    if (fixedCells) XQueryColors(display, seenThrough, cells.data(), static_cast<int>(cells.size()));
    // The reverse of shownAs, from pixel value to colour, which exposes two colours sharing a
    // value.
    std::map<unsigned long, std::uint32_t> colourOf;
    found = std::to_string(shownAs.size()) + " colours:";
    for (const auto& [colour, seen] : shownAs) {
        found.append(" ").append(Hex(colour, "#%06lX")).append("=").append(Hex(seen.pixel, "0x%lX"));
        // Checks stop after a difference, but the loop goes on so that `found` lists every colour.
        if (!difference.empty()) continue;
        const auto [other, first] = colourOf.try_emplace(seen.pixel, colour);
        if (!first) {
            difference = "colours " + Hex(other->second, "#%06lX") + " and " + Hex(colour, "#%06lX") +
                         " are both shown as " + Hex(seen.pixel, "0x%lX");
            continue;
        }
        XColor shown{};
        shown.pixel = seen.pixel;
        XQueryColor(display, seenThrough, &shown);
        // Multiplying by 257 widens 8 bits to X's 16 bits: 0xAA becomes 0xAAAA and 0xFF becomes
        // 0xFFFF.
        const int wanted[3] = {static_cast<int>((colour >> 16) & 0xFF) * 257, static_cast<int>((colour >> 8) & 0xFF) * 257,
                               static_cast<int>(colour & 0xFF) * 257};
        const int got[3] = {shown.red, shown.green, shown.blue};
        if (fixedCells) {
            // A visual of fixed cells: the nearest of them it must be.
            const long long distance = Distance(got, wanted);
            for (const XColor& cell : cells) {
                const int other[3] = {cell.red, cell.green, cell.blue};
                // Strictly nearer, so a cell tied with the one shown is accepted.
                if (Distance(other, wanted) < distance) {
                    difference = "colour " + Hex(colour, "#%06lX") + " is shown as " + Hex(seen.pixel, "0x%lX") +
                                 ", where cell " + Hex(cell.pixel, "0x%lX") + " is nearer";
                    break;
                }
            }
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            // For a 5-bit channel the tolerance is 65535 / 31 / 2 + 257 = 1314, and for an 8-bit
            // one 385, on the 16-bit scale.
            if (std::abs(got[c] - wanted[c]) > Tolerance(bits[c])) {
                char text[200];
                std::snprintf(text, sizeof text,
                              "colour #%06X is shown as 0x%lX, which %s shows as %04X %04X %04X", colour,
                              seen.pixel, mapName.c_str(), got[0], got[1], got[2]);
                difference = text;
                break;
            }
        }
    }
    return difference;
}
