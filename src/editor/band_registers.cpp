/*
 * Stores the values of each committed band and tracks which band may be committed next. CommitBand
 * and ClearFifthBand check nothing themselves, so callers ask MayCommit or MayClearFifthBand
 * first.
 */
#include "editor/band_registers.h"

#include "scene/colour_table.h"

BandRegisters bands;

void ResetBandCounters()
{
    bands.bandCount = 1;
    bands.nextAllowedBand = 1;
    bands.highestBand = 0;
}

bool MayCommit(std::uint8_t band) { return band <= bands.nextAllowedBand; }

// After bands 1, 2 and 3 the next allowed is 4; committing band 1 again makes it 2, so 2 and 3
// must be repeated before 4. Once band 4 is in, it stays 5.
void CommitBand(std::uint8_t band, std::uint8_t colour)
{
    const ColourEntry& entry = colourTable[colour];
    bands.pendingDigit = entry.digit;
    bands.pendingMultiplier = entry.multiplier;
    bands.pendingTolerance = entry.tolerance;
    bands.bandDigit[band] = bands.pendingDigit;
    bands.bandMultiplier[band] = bands.pendingMultiplier;
    bands.bandTolerance[band] = bands.pendingTolerance;
    // Until band 4 has been committed once, the next band allowed follows the
    // band committed last, so re-committing an earlier band lowers it.
    if (band < 5 && bands.nextAllowedBand < 5) bands.nextAllowedBand = static_cast<std::uint8_t>(band + 1);
    if (band > bands.highestBand) bands.bandCount = band;
    if (bands.highestBand < bands.bandCount) bands.highestBand = bands.bandCount;
}

bool MayClearFifthBand() { return bands.bandCount == 5; }

void ClearFifthBand()
{
    bands.bandCount = 4;
    bands.nextAllowedBand = 5;
    bands.highestBand = 4;
    bands.bandDigit[5] = NoValue;
    bands.bandMultiplier[5] = NoValue;
    bands.bandTolerance[5] = 0;
}

// Clears the stored band values too, which ResetBandCounters leaves alone.
void ResetBandRegisters() { bands = BandRegisters{}; }
