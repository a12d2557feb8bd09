#pragma once
// Helpers shared by the tests: key scripts, runs on the headless host, and
// frame checks that say where a frame first differs.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pc/ega_colour.h"
#include "hosts/headless/headless_host.h"

using KeyBytes = std::vector<std::uint8_t>;

// Tones print as "1000 Hz 50 ms" in failure messages.
inline void PrintTo(const Tone& tone, std::ostream* out) { *out << tone.frequencyHz << " Hz " << tone.durationMs << " ms"; }

// One letter a key: R L U D are → ← ↑ ↓ and X is Del (each 0, then the scan
// code), S Space, E Enter, Q Esc; blanks are ignored.
KeyBytes Keys(std::string_view script);

// Keys that paint the given colours (1-12) on bands 1, 2, ... from the
// editor's start position (band 1, colour 1), leaving the cursor on the
// band after the last one.
KeyBytes PaintCode(const std::vector<int>& colours);

KeyBytes operator+(KeyBytes a, const KeyBytes& b);

struct ProgramRun {
    HeadlessHost host;
    int status = -1;
};
// Runs the whole program on the headless host with the key bytes.
ProgramRun RunProgramWith(const KeyBytes& keys, ScreenMode mode = {640, 480});

// The program as it stands right after start-up, before any drawing, for as
// long as the guard lives: the glyph table installed, graphics open on the
// host, the layout computed. Its end puts the glyph vector back and resets
// every module, so a test that stops at a failed ASSERT leaves nothing behind.
class ProgramGraphicsGuard {
public:
    explicit ProgramGraphicsGuard(HeadlessHost& host);
    ~ProgramGraphicsGuard();
    ProgramGraphicsGuard(const ProgramGraphicsGuard&) = delete;
    ProgramGraphicsGuard& operator=(const ProgramGraphicsGuard&) = delete;
};

Rgb PixelRgb(const ShownFrame& shown, int x, int y);
std::uint8_t PixelIndex(const ShownFrame& shown, int x, int y);

// Empty when equal; otherwise where and how they first differ.
std::string FirstDifference(const Framebuffer& a, const Framebuffer& b);
#define EXPECT_SAME_FRAME(a, b) EXPECT_EQ(FirstDifference((a), (b)), "")

// Empty when band `band` shows `pattern` in `colour` inside a one-pixel
// white outline; otherwise the first pixel that does not.
std::string BandLookProblem(const Framebuffer& frame, int band, std::int16_t pattern, std::int16_t colour);

// Colour names by colour number, for readable scripts.
enum Colour : int {
    kSilver = 1, kGold, kBlack, kBrown, kRed, kOrange, kYellow, kGreen, kBlue, kViolet, kGrey, kWhite
};
