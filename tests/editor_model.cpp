/*
 * Replays the key bytes on a handful of integers and compares the outcome with the program's
 * globals, bands and editor. Take is the way in: it spends a byte on a waiting box, moves the
 * cursor, or hands over to Commit, Clear or BoxesOfADecoding. Each result depends on the state the
 * earlier bytes left, so a byte that is skipped or fed twice puts the model out of step.
 * RegistersProblem changes neither side and may be called after any byte.
 */
#include "editor_model.h"

#include <algorithm>

#include "editor/band_editor.h"
#include "editor/band_registers.h"

namespace {

// What a band's registers hold for each colour, 1-12 from the top of the
// legend: silver, gold, black, brown, red, orange, yellow, green, blue,
// violet, grey, white. 255 marks no digit or no tolerance.
constexpr double kNone = 255.0;
// Row 0 is for a band never committed and holds plain zeros, not kNone, in all three tables.
constexpr std::array<double, 13> kDigit = {0, kNone, kNone, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr std::array<double, 13> kMultiplier = {0,     0.01,   0.1,     1,        10,        100,       1000,
                                                10000, 100000, 1000000, 10000000, 100000000, 1000000000};
// The colours with a value here must be the ones HasTolerance accepts (1, 2, 4, 5 and 8 to 11), or
// the box count and the registers would follow different rules.
constexpr std::array<double, 13> kTolerance = {0, 10, 5, kNone, 1, 2, kNone, kNone, 0.5, 0.2, 0.1, 0.05, kNone};

std::string Mismatch(const std::string& what, double got, double expected)
{
    return what + " is " + std::to_string(got) + ", expected " + std::to_string(expected);
}

}  // namespace

// One box for a code of under four bands, otherwise one for each fault. The last band is read as
// the tolerance and the one before it, the multiplier, is not checked, as every colour has one.
// Gold, brown, red, black gives 2: gold is no digit and black no tolerance.
int EditorModel::BoxesOfADecoding() const
{
    if (count < 4) return 1;
    int faults = 0;
    const int first = bandColour[1];
    faults += !HasDigit(first) || first == 3;  // black is a zero first digit
    faults += !HasDigit(bandColour[2]);
    if (count == 5) faults += !HasDigit(bandColour[3]);
    faults += !HasTolerance(bandColour[count]);
    return faults == 0 ? 1 : faults;  // a passing code shows its result box
}

void EditorModel::Commit()
{
    if (band > nextAllowed) return;
    bandColour[band] = colour;
    if (band == 5) fifthCleared = false;
    // Until band 4 is in, a commit sets the limit to the band after it, even downwards: band 1
    // committed again after band 3 takes it from 4 to 2. Once at 5 it stays there.
    if (band < 5 && nextAllowed < 5) nextAllowed = band + 1;
    // The count must be settled before highest is raised on the next line, since it grows only for
    // a band beyond the old highest.
    if (band > highest) count = band;
    highest = std::max(highest, count);
}

void EditorModel::Clear()
{
    if (band != 5 || count != 5) return;
    bandColour[5] = 0;
    fifthCleared = true;
    band = 4;
    count = 4;
    nextAllowed = 5;
    highest = 4;
}

void EditorModel::Take(std::uint8_t byte)
{
    // A box takes any byte, even the 0 that starts an extended key. With one box waiting, the
    // bytes 0, 77 close it and then still move the cursor.
    if (boxesPending > 0) {
        --boxesPending;
        return;
    }
    switch (byte) {
    case 77: band = band % 5 + 1; break;
    case 75: band = band == 1 ? 5 : band - 1; break;
    case 80: colour = colour % 12 + 1; break;
    case 72: colour = colour == 1 ? 12 : colour - 1; break;
    case 32: Commit(); break;
    case 83: Clear(); break;
    case 13: boxesPending = BoxesOfADecoding(); break;
    default: break;
    }
}

std::string RegistersProblem(const EditorModel& model)
{
    if (bands.nextAllowedBand != model.nextAllowed) return Mismatch("nextAllowedBand", bands.nextAllowedBand, model.nextAllowed);
    if (bands.bandCount != model.count) return Mismatch("bandCount", bands.bandCount, model.count);
    if (bands.highestBand != model.highest) return Mismatch("highestBand", bands.highestBand, model.highest);
    if (editor.currentBand != model.band) return Mismatch("the current band", editor.currentBand, model.band);
    if (editor.currentColour != model.colour) return Mismatch("the current colour", editor.currentColour, model.colour);
    for (int band = 1; band <= 5; ++band) {
        const int c = model.bandColour[band];
        // A band never committed holds zeros; band 5 emptied by Del holds no
        // digit, no multiplier and a zero tolerance.
        double digit = kDigit[c], multiplier = kMultiplier[c], tolerance = kTolerance[c];
        if (band == 5 && model.fifthCleared) digit = kNone, multiplier = kNone, tolerance = 0;
        const std::string name = "band " + std::to_string(band) + "'s ";
        if (bands.bandDigit[band] != digit) return Mismatch(name + "digit", bands.bandDigit[band], digit);
        if (bands.bandMultiplier[band] != multiplier) return Mismatch(name + "multiplier", bands.bandMultiplier[band], multiplier);
        if (bands.bandTolerance[band] != tolerance) return Mismatch(name + "tolerance", bands.bandTolerance[band], tolerance);
    }
    return "";
}
