// Random key streams through the whole program, checked after every key
// against the editor model: the registers and counters, what each band shows
// and where the cursor stands.
#include <gtest/gtest.h>

#include <random>

#include "decoder/message_box.h"
#include "editor_model.h"
#include "pc/graphics.h"
#include "scene/colour_table.h"
#include "shell/main_routine.h"
#include "test_support.h"

namespace {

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

// One test a seed, so that ctest runs the streams side by side.
class EditorModelStream : public ::testing::TestWithParam<unsigned> {};

TEST_P(EditorModelStream, AgreesWithTheModelAfterEveryKey)
{
    const unsigned seed = GetParam();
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
        const bool boxExpected = model.BoxWaiting();
        EXPECT_EQ(boxShown, boxExpected) << "after byte " << keysRead;
        EXPECT_EQ(RegistersProblem(model), "") << "after byte " << keysRead;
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

INSTANTIATE_TEST_SUITE_P(Seeds, EditorModelStream, ::testing::Range(1u, 26u));

}  // namespace
