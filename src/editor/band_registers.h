#pragma once
// The band code the user has painted, and the counters that decide which band
// may be committed next and how many bands the code has. Changed only through
// the operations below.
#include <array>
#include <cstdint>

#include "scene/layout.h"

struct BandRegisters {
    std::array<double, kBandCount + 1> bandDigit{};  // indexed by band 1-5
    std::array<double, kBandCount + 1> bandMultiplier{};
    std::array<double, kBandCount + 1> bandTolerance{};
    std::uint8_t bandCount = 0;
    std::uint8_t nextAllowedBand = 0;
    std::uint8_t highestBand = 0;
    double pendingDigit = 0, pendingMultiplier = 0, pendingTolerance = 0;
};

extern BandRegisters bands;

void ResetBandCounters();
// Everything back to zero, as at the start of a process.
void ResetBandRegisters();
bool MayCommit(std::uint8_t band);
void CommitBand(std::uint8_t band, std::uint8_t colour);
bool MayClearFifthBand();
void ClearFifthBand();
