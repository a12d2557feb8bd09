#pragma once
// What the band code's tests share: colour numbers by their IEC 60757
// letters, and decimals printed as their text in failure messages.
#include <cstdint>
#include <ostream>
#include <vector>

#include "decoder/band_code.h"

using Colours = std::vector<std::uint8_t>;

namespace band_letters {
constexpr std::uint8_t N(BandColour colour) { return static_cast<std::uint8_t>(colour); }
constexpr std::uint8_t kSr = N(BandColour::Silver), kGd = N(BandColour::Gold), kBk = N(BandColour::Black),
                       kBn = N(BandColour::Brown), kRd = N(BandColour::Red), kOg = N(BandColour::Orange),
                       kYe = N(BandColour::Yellow), kGn = N(BandColour::Green), kBu = N(BandColour::Blue),
                       kVt = N(BandColour::Violet), kGy = N(BandColour::Grey), kWh = N(BandColour::White);
}  // namespace band_letters

inline void PrintTo(const Decimal& d, std::ostream* out) { *out << FormatDecimal(d) << " {" << d.mantissa << ", " << d.exponent << "}"; }

// Calls fn(colours) for every valid code of `bands` bands whose first band
// is `first`: the digits, every multiplier, the eight tolerance colours.
template <typename Fn>
void ForEveryValidCode(int bands, std::uint8_t first, Fn fn)
{
    using namespace band_letters;
    constexpr std::uint8_t kTolerances[] = {kSr, kGd, kBn, kRd, kGn, kBu, kVt, kGy};
    Colours code(bands);
    code[0] = first;
    const auto rest = [&](auto& self, std::size_t band) -> void {
        if (band + 2 < code.size()) {
            for (std::uint8_t digit = kBk; digit <= kWh; ++digit) {
                code[band] = digit;
                self(self, band + 1);
            }
            return;
        }
        for (std::uint8_t multiplier = 1; multiplier <= kBandColours; ++multiplier) {
            for (const std::uint8_t tolerance : kTolerances) {
                code[band] = multiplier;
                code[band + 1] = tolerance;
                fn(code);
            }
        }
    };
    rest(rest, 1);
}
