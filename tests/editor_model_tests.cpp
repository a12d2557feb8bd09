// Random key streams through the whole program, checked after every key
// against a small model of our own: which band may be committed, how many
// bands the code has, what each band shows and where the cursor stands.
#include <gtest/gtest.h>

#include <random>

#include "decoder/message_box.h"
#include "editor/band_registers.h"
#include "editor/colour_table.h"
#include "pc/graphics.h"
#include "shell/main_routine.h"
#include "test_support.h"

namespace {

struct EditorModel {
    int band = 1, colour = 1;
    std::array<int, 6> bandColour{};  // 0: empty look
    int nextAllowed = 1, count = 1, highest = 0;
    int boxesPending = 0;  // key bytes the decoder's boxes will take

    // The colour values the decoder needs, from the colour number alone.
    static bool HasDigit(int c) { return c >= 3; }
    static bool HasTolerance(int c) { return c == 1 || c == 2 || c == 4 || c == 5 || (c >= 8 && c <= 11); }

    int BoxesOfADecoding() const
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

    void Commit()
    {
        if (band > nextAllowed) return;
        bandColour[band] = colour;
        if (band < 5 && nextAllowed < 5) nextAllowed = band + 1;
        if (band > highest) count = band;
        highest = std::max(highest, count);
    }

    void Clear()
    {
        if (band != 5 || count != 5) return;
        bandColour[5] = 0;
        band = 4;
        count = 4;
        nextAllowed = 5;
        highest = 4;
    }

    // One byte as the program takes it.
    void Take(std::uint8_t byte)
    {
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
};

KeyBytes RandomKeys(std::mt19937& random, std::size_t keys)
{
    static const std::vector<KeyBytes> kChoices = {
        {0, 77}, {0, 75}, {0, 80}, {0, 72}, {0, 80}, {32}, {32}, {32}, {0, 83}, {13}, {'x'}, {'M'}, {0, 13}, {9},
    };
    KeyBytes out;
    std::uniform_int_distribution<std::size_t> pick(0, kChoices.size() - 1);
    for (std::size_t i = 0; i < keys; ++i) out = out + kChoices[pick(random)];
    return out;
}

TEST(EditorModel, RandomKeyStreamsAgreeWithTheModelAfterEveryKey)
{
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const KeyBytes keys = RandomKeys(random, 400);
        HeadlessHost host(keys);
        host.keepFrames = false;
        EditorModel model;
        std::size_t taken = 0;
        bool failed = false;
        host.onKeyWait = [&](std::size_t keysRead) {
            if (failed || keysRead < 1 || keysRead > keys.size()) return;  // the first wait: nothing typed yet
            for (; taken < keysRead; ++taken) model.Take(keys[taken]);
            const Framebuffer& frame = ScreenFramebuffer();
            const BoxRect box = MessageBoxRectangle();
            // A box waits for this byte exactly when the model has boxes pending
            // or a decoding just started: either way its fill covers the corner.
            const bool boxShown = frame.At(box.left + 1, box.top + 1) != 0;
            const bool boxExpected = model.boxesPending > 0;
            EXPECT_EQ(boxShown, boxExpected) << "after byte " << keysRead;
            EXPECT_EQ(bands.nextAllowedBand, model.nextAllowed);
            EXPECT_EQ(bands.bandCount, model.count);
            EXPECT_EQ(bands.highestBand, model.highest);
            for (int band = 1; band <= 5; ++band) {
                const int c = model.bandColour[band];
                const auto problem = c == 0 ? BandLookProblem(frame, band, kEmptyLookPattern, kEmptyLookColour)
                                            : BandLookProblem(frame, band, colourTable[c].fillPattern,
                                                              colourTable[c].fillColour);
                EXPECT_EQ(problem, "") << "after byte " << keysRead;
            }
            if (!boxExpected) {
                const int x = 144 + std::array<int, 6>{0, 1, 5, 8, 11, 14}[model.band] * 16;
                const int y = (23 + 2 * model.colour) * 9 + 4;
                EXPECT_EQ(frame.At(x, y), 15) << "cursor after byte " << keysRead;
                EXPECT_EQ(frame.At(150, y), 15);
                EXPECT_EQ(frame.At(x, 184), 15);
            }
            failed = ::testing::Test::HasFailure();
        };
        EXPECT_EQ(RunProgram(host), 0);
        ASSERT_FALSE(failed);
    }
}

}  // namespace
