// The colour table, the band registers, the bands and the cursor, and the
// band editor's key loop as the user meets it on the screen.
#include <gtest/gtest.h>

#include <set>

#include "editor/band_editor.h"
#include "editor/band_registers.h"
#include "pc/graphics.h"
#include "scene/bands_cursor.h"
#include "scene/colour_table.h"
#include "scene/layout.h"
#include "shell/main_routine.h"
#include "test_support.h"

namespace {

// ---- colour table and registers ----

TEST(ColourTable, RowsHoldTheirValuesExactly)
{
    EXPECT_EQ(colourTable[1].digit, NoValue);
    EXPECT_EQ(colourTable[1].multiplier, 0.01);
    EXPECT_EQ(colourTable[1].tolerance, 10);
    EXPECT_EQ(colourTable[3].digit, 0);  // black: a real digit
    EXPECT_EQ(colourTable[3].tolerance, NoValue);
    EXPECT_EQ(colourTable[9].tolerance, 0.2);
    EXPECT_EQ(colourTable[10].tolerance, 0.1);
    EXPECT_EQ(colourTable[11].tolerance, 0.05);
    double multiplier = 1;
    // The expected multiplier runs from 1 at black (k = 3) to 1000000000 at white (k = 12). A
    // double holds these powers of ten exactly, so the repeated multiplication brings in no
    // rounding and the exact comparison is fair. The digit is k - 3, so brown, at 4, is 1.
    for (int k = 3; k <= 12; ++k, multiplier *= 10) {
        EXPECT_EQ(colourTable[k].digit, k - 3);
        EXPECT_EQ(colourTable[k].multiplier, multiplier);
        EXPECT_EQ(colourTable[k].legendRow, 23 + 2 * k);
        EXPECT_EQ(colourTable[k].fillPattern, SolidFill);
    }
    // Gold and yellow, silver and white differ only in the pattern.
    EXPECT_EQ(colourTable[2].fillColour, colourTable[7].fillColour);
    EXPECT_EQ(colourTable[1].fillColour, colourTable[12].fillColour);
    EXPECT_EQ(colourTable[2].fillPattern, InterleaveFill);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(colourTable[k].legendText.size(), 12u);
}

// An event and the counters expected right after it. Only the word "clear" is told apart, any
// other event is run as a commit; a clear does not use its band and colour.
struct RegisterStep {
    const char* event;  // "commit B C" or "clear"
    int band, colour;
    std::uint8_t nextAllowed, count, highest;
    bool mayClearAfter;
};

TEST(BandRegisters, CountersFollowTheirTable)
{
    // The rows are one continuous sequence, each starting from the state the row before it left,
    // so they can't be reordered. Committing band 1 again after band 3 takes the next allowed band
    // from 4 back to 2 while the count stays at 3; bands 2 and 3 then bring it up to 4 again. From
    // band 4 on it stays at 5.
    const std::vector<RegisterStep> steps = {
        {"commit", 1, kBrown, 2, 1, 1, false},  {"commit", 2, kBlack, 3, 2, 2, false},
        {"commit", 3, kRed, 4, 3, 3, false},    {"commit", 1, kYellow, 2, 3, 3, false},  // re-commit band 1
        {"commit", 2, kViolet, 3, 3, 3, false}, {"commit", 3, kRed, 4, 3, 3, false},
        {"commit", 4, kGold, 5, 4, 4, false},   {"commit", 5, kBrown, 5, 5, 5, true},
        {"clear", 5, 0, 5, 4, 4, false},        {"commit", 5, kRed, 5, 5, 5, true},
        {"commit", 2, kGreen, 5, 5, 5, true},  // once band 4 is in, any order
    };
    // The registers are a global that an earlier test in the same process may have filled, so
    // values and counters are both set back first.
    bands = BandRegisters{};
    ResetBandCounters();
    EXPECT_EQ(bands.nextAllowedBand, 1);
    EXPECT_EQ(bands.bandCount, 1);
    EXPECT_EQ(bands.highestBand, 0);
    EXPECT_FALSE(MayClearFifthBand());
    for (const RegisterStep& step : steps) {
        SCOPED_TRACE(std::string(step.event) + " band " + std::to_string(step.band));
        if (std::string(step.event) == "clear") {
            // The guard is asked before the step it guards, and an ASSERT ends the test if it
            // refuses, since the later rows build on this step having happened.
            ASSERT_TRUE(MayClearFifthBand());
            ClearFifthBand();
        } else {
            ASSERT_TRUE(MayCommit(static_cast<std::uint8_t>(step.band)));
            CommitBand(static_cast<std::uint8_t>(step.band), static_cast<std::uint8_t>(step.colour));
            EXPECT_EQ(bands.bandDigit[step.band], colourTable[step.colour].digit);
        }
        EXPECT_EQ(bands.nextAllowedBand, step.nextAllowed);
        EXPECT_EQ(bands.bandCount, step.count);
        EXPECT_EQ(bands.highestBand, step.highest);
        EXPECT_EQ(MayClearFifthBand(), step.mayClearAfter);
    }
}

TEST(BandRegisters, ReCommittingBandOneRefusesBandsThreeAndFourUntilBandTwo)
{
    bands = BandRegisters{};
    ResetBandCounters();
    CommitBand(1, kBrown);
    CommitBand(2, kBlack);
    CommitBand(3, kRed);
    CommitBand(1, kYellow);
    // Only bands up to nextAllowedBand may be committed, and band 1's second commit has put that
    // back to 2.
    EXPECT_FALSE(MayCommit(3));
    EXPECT_FALSE(MayCommit(4));
    EXPECT_TRUE(MayCommit(2));
    // Red is colour 5, whose multiplier is 10 to the power of 5 - 3, or 100.
    EXPECT_EQ(bands.bandMultiplier[3], 100);  // band 3 keeps its registers
    EXPECT_EQ(bands.bandCount, 3);
}

TEST(BandRegisters, CommitStoresTheColoursValuesAndClearStoresNoValue)
{
    bands = BandRegisters{};
    ResetBandCounters();
    EXPECT_TRUE(MayCommit(1));
    EXPECT_FALSE(MayCommit(2));
    CommitBand(1, kSilver);
    EXPECT_EQ(bands.bandDigit[1], NoValue);
    EXPECT_EQ(bands.bandMultiplier[1], 0.01);
    EXPECT_EQ(bands.bandTolerance[1], 10);
    // The bands go in ascending order, as the counters demand, so that band 5 is truly committed
    // when it is cleared.
    for (std::uint8_t b = 2; b <= 5; ++b) CommitBand(b, kGreen);
    ClearFifthBand();
    EXPECT_EQ(bands.bandDigit[5], NoValue);
    EXPECT_EQ(bands.bandMultiplier[5], NoValue);
    // The cleared tolerance is 0, unlike the digit and multiplier, which become NoValue. The
    // editor model expects the same difference, so the three can't be made alike in one place
    // alone.
    EXPECT_EQ(bands.bandTolerance[5], 0);
    EXPECT_TRUE(MayCommit(5));
}

// ---- bands and cursor drawn directly ----

class OpenScreen : public ::testing::Test {
protected:
    // The guard is built from the host, and members are constructed in the order they are
    // declared, so the host must stay first. It is also destroyed last, after the guard.
    HeadlessHost host;
    const ProgramGraphicsGuard graphics{host};
};

TEST_F(OpenScreen, DrawBandOutsideOneToFiveDrawsNothingAndKeepsTheState)
{
    // Colour, line and fill are all set to something of this test's own, so that a DrawBand that
    // changed one of them before turning the number down would show in the comparison.
    SetColor(9);
    SetLineStyle(SolidLn, 0, ThickWidth);
    SetFillStyle(InterleaveFill, 4);
    const DrawingState before = CurrentDrawingState();
    // A copy, so that drawing on the screen can't alter what it is later compared with.
    const Framebuffer frameBefore = ScreenFramebuffer();
    DrawBand(0);
    DrawBand(6);
    DrawBand(255);
    EXPECT_EQ(CurrentDrawingState(), before);
    EXPECT_SAME_FRAME(ScreenFramebuffer(), frameBefore);
}

TEST_F(OpenScreen, BandOutlineIsOnePixelEvenAfterAThickLineStyle)
{
    // A thick line is three pixels wide and would also cover x 255 and 257 around the left edge at
    // 256. The checks below therefore go in pairs: white on the edge itself, fill colour one pixel
    // inside, and black one pixel outside at 255 and 289.
    SetLineStyle(SolidLn, 0, ThickWidth);
    // DrawBand takes no look as an argument; it fills with what these two globals hold.
    paintStyle = SolidFill;
    paintColour = 12;
    DrawBand(3);  // x 256-288, y 81-171
    const Framebuffer& f = ScreenFramebuffer();
    EXPECT_EQ(f.At(256, 120), 15);
    EXPECT_EQ(f.At(257, 120), 12);
    EXPECT_EQ(f.At(288, 120), 15);
    EXPECT_EQ(f.At(287, 120), 12);
    EXPECT_EQ(f.At(270, 81), 15);
    EXPECT_EQ(f.At(270, 82), 12);
    EXPECT_EQ(f.At(270, 171), 15);
    EXPECT_EQ(f.At(270, 170), 12);
    EXPECT_EQ(f.At(255, 120), 0);
    EXPECT_EQ(f.At(289, 120), 0);
}

// ---- the editor on the headless host ----

// The pixels of the cursor's two strokes at band `band` and colour `colour`.
std::set<std::pair<int, int>> CursorPixels(int band, int colour)
{
    // The strokes run from the left edge to the band and from the top edge down to the colour, and
    // meet in the corner (cx, cy), which the set holds once. Band 1 with colour 1 on the 480-line
    // screen gives x 150-160 at y 229 and y 184-229 at x 160, 56 pixels in all. The edges depend
    // on the screen mode, so this is only right after a run in that mode.
    const int cx = CursorXOfBand(static_cast<std::uint8_t>(band));
    const int cy = CursorYOfColour(static_cast<std::uint8_t>(colour));
    std::set<std::pair<int, int>> pixels;
    for (int x = cursorLeftX; x <= cx; ++x) pixels.insert({x, cy});
    for (int y = cursorTopY; y <= cy; ++y) pixels.insert({cx, y});
    return pixels;
}

// The start frame with the cursor moved from its start place to (band, colour).
Framebuffer WithCursorAt(const Framebuffer& start, int band, int colour)
{
    Framebuffer expected = start;
    // Erasing must come first, as two cursor places can share pixels: band 2 with colour 1 uses
    // the same row from x 150 to 160, and these have to end up white. Writing 0 relies on the
    // background under the cursor being black.
    for (auto [x, y] : CursorPixels(1, 1)) expected.pixels[static_cast<std::size_t>(y) * expected.width + x] = 0;
    for (auto [x, y] : CursorPixels(band, colour)) expected.pixels[static_cast<std::size_t>(y) * expected.width + x] = 15;
    return expected;
}

// A screen size with the cursor positions expected on it. cursorY is indexed by colour 1 to 12;
// entry 0 is a filler.
struct CursorScreen {
    ScreenMode mode;
    int topY;
    std::array<int, 13> cursorY;
};

class CursorPlaces : public ::testing::TestWithParam<CursorScreen> {};

TEST_P(CursorPlaces, EveryBandAndColourAndErasingRestoresTheFrame)
{
    // Visit every place: five bands (the sixth → wraps to band 1) for each colour.
    std::string script;
    // Five moves to the right end on band 1 again, so each step down starts the next colour from
    // there.
    for (int colour = 1; colour <= 12; ++colour) script += "RRRRRD";
    ProgramRun run = RunProgramWith(Keys(script), GetParam().mode);
    const auto& frames = run.host.framesAtKeyWaits;
    // There is a frame for every byte waited for. Twelve colours of six keys, each key two bytes,
    // make 144, and one more wait follows when the script is used up.
    ASSERT_EQ(frames.size(), 12u * 6 * 2 + 1);
    EXPECT_EQ(cursorTopY, GetParam().topY);
    EXPECT_EQ(cursorLeftX, 150);
    const std::array<int, 6> cursorX = {0, 160, 224, 272, 320, 368};
    const Framebuffer& start = frames[0].frame;
    std::size_t keyIndex = 0;
    for (int colour = 1; colour <= 12; ++colour) {
        for (int band = 1; band <= 5; ++band, ++keyIndex) {
            SCOPED_TRACE("band " + std::to_string(band) + " colour " + std::to_string(colour));
            // keyIndex counts the whole keys taken so far and each has two bytes, so the even
            // frames show the screen between keys. Band 3 with colour 2 comes after 6 + 2 = 8 keys
            // and is frame 16; the odd frames fall between the two bytes of a key.
            const ShownFrame& shown = frames[keyIndex * 2];
            const int x = cursorX[band], y = GetParam().cursorY[colour];
            EXPECT_EQ(PixelIndex(shown, x, y), 15);
            EXPECT_EQ(PixelIndex(shown, x, GetParam().topY), 15);
            // The black pixels just past each end of the strokes fix their exact length: above the
            // top, left of the left edge, and right of and below the corner.
            EXPECT_EQ(PixelIndex(shown, x, GetParam().topY - 1), 0);
            EXPECT_EQ(PixelIndex(shown, 150, y), 15);
            EXPECT_EQ(PixelIndex(shown, 149, y), 0);
            EXPECT_EQ(PixelIndex(shown, x + 1, y), 0);
            EXPECT_EQ(PixelIndex(shown, x, y + 1), 0);
            EXPECT_SAME_FRAME(shown.frame, WithCursorAt(start, band, colour));
        }
        ++keyIndex;  // the wrap back to band 1
    }
    // Twelve ↓ came round to colour 1: the frame is the start frame again.
    EXPECT_SAME_FRAME(frames.back().frame, start);
}

// The heights follow from the legend rows, 23 + 2 x colour. On 480 lines a row counts 9 pixels and
// the cursor stands 4 into it: row 25 gives 25 x 9 + 4 = 229. On 350 lines it is 6 and 3, giving
// 25 x 6 + 3 = 153. The top edges, 184 and 123, fit row 20 in the same way.
INSTANTIATE_TEST_SUITE_P(
    Screens, CursorPlaces,
    ::testing::Values(CursorScreen{{640, 480}, 184, {0, 229, 247, 265, 283, 301, 319, 337, 355, 373, 391, 409, 427}},
                      CursorScreen{{640, 350}, 123, {0, 153, 165, 177, 189, 201, 213, 225, 237, 249, 261, 273, 285}}));

TEST(EditorMoves, WrapAroundBothWays)
{
    ProgramRun left = RunProgramWith(Keys("L"));
    // The editor's state is a global that the next run overwrites, so it must be read before that
    // run starts.
    EXPECT_EQ(editor.currentBand, 5);
    EXPECT_EQ(PixelIndex(left.host.framesAtKeyWaits.back(), 368, 229), 15);
    ProgramRun up = RunProgramWith(Keys("U"));
    EXPECT_EQ(editor.currentColour, 12);
    EXPECT_EQ(PixelIndex(up.host.framesAtKeyWaits.back(), 160, 427), 15);
    ProgramRun around = RunProgramWith(Keys("RRRRR DDDDDDDDDDDD"));
    EXPECT_EQ(editor.currentBand, 1);
    EXPECT_EQ(editor.currentColour, 1);
    EXPECT_SAME_FRAME(around.host.framesAtKeyWaits.back().frame, around.host.framesAtKeyWaits.front().frame);
}

TEST(EditorCommit, SpaceAtTheStartPaintsBandOneSilverAndStoresItsValues)
{
    ProgramRun run = RunProgramWith(Keys("S"));
    const ShownFrame& after = run.host.framesAtKeyWaits.back();
    // Silver and white share colour 15, so the pattern is what shows that silver was painted. The
    // other four bands must still have the empty look.
    EXPECT_EQ(BandLookProblem(after.frame, 1, InterleaveFill, 15), "");
    for (int band = 2; band <= 5; ++band) EXPECT_EQ(BandLookProblem(after.frame, band, WideDotFill, 15), "");
    EXPECT_EQ(bands.bandDigit[1], NoValue);
    EXPECT_EQ(bands.bandMultiplier[1], 0.01);
    EXPECT_EQ(bands.bandTolerance[1], 10);
    EXPECT_EQ(run.host.tones, (std::vector<Tone>{{5000, 50}}));
}

TEST(EditorCommit, EveryColourPaintsItsLook)
{
    for (int colour = 1; colour <= 12; ++colour) {
        SCOPED_TRACE("colour " + std::to_string(colour));
        ProgramRun run = RunProgramWith(PaintCode({colour}));
        EXPECT_EQ(BandLookProblem(run.host.framesAtKeyWaits.back().frame, 1, colourTable[colour].fillPattern,
                                  colourTable[colour].fillColour),
                  "");
    }
}

TEST(EditorCommit, SpaceOnABandNotYetAvailablePaintsNothing)
{
    ProgramRun run = RunProgramWith(Keys("R S"));
    const auto& frames = run.host.framesAtKeyWaits;
    // The arrow takes two bytes, so frames 0 and 1 come before the move and frame 2 is the first
    // with the cursor on band 2. The refused Space may add a tone but not change a pixel.
    EXPECT_SAME_FRAME(frames.back().frame, frames[2].frame);  // after → and after the refused Space
    EXPECT_EQ(run.host.tones, (std::vector<Tone>{{1000, 1}, {1000, 50}}));
    EXPECT_EQ(bands.highestBand, 0);
}

TEST(EditorCommit, BandThreeKeepsItsLookWhenBandOneIsCommittedAgain)
{
    // PaintCode leaves the cursor one band past the last one painted, here on band 4. Three moves
    // left reach band 1, which is committed again in the current colour, and two moves right reach
    // band 3, where the Space has to be refused.
    const KeyBytes keys = PaintCode({kBrown, kBlack, kRed}) + Keys("LLL S RR S");
    ProgramRun run = RunProgramWith(keys);
    const ShownFrame& after = run.host.framesAtKeyWaits.back();
    EXPECT_EQ(BandLookProblem(after.frame, 3, SolidFill, 12), "");
    EXPECT_EQ(run.host.tones.back(), (Tone{1000, 50}));  // band 3 refused until band 2 again
    EXPECT_EQ(bands.nextAllowedBand, 2);
}

TEST(EditorDel, AcceptedOnlyOnACommittedFifthBandThenJumpsToBandFour)
{
    const KeyBytes fiveBands = PaintCode({kBrown, kBlack, kBlack, kRed, kBrown});  // cursor back on band 1
    // From band 1 the move left wraps to band 5. The first accepted Del puts the cursor on band 4
    // by itself, so the last Del is refused without any move between them.
    ProgramRun run = RunProgramWith(fiveBands + Keys("X L X X"));
    const auto& tones = run.host.tones;
    // The tones are counted from the end because painting the five bands sounds its own first. The
    // ASSERT keeps the indexes below from running past the front of a shorter list.
    ASSERT_GE(tones.size(), 4u);
    EXPECT_EQ(tones[tones.size() - 4], (Tone{1000, 100}));  // Del on band 1: refused
    EXPECT_EQ(tones[tones.size() - 3], (Tone{1000, 1}));    // ← to band 5
    EXPECT_EQ(tones[tones.size() - 2], (Tone{500, 50}));    // Del accepted
    EXPECT_EQ(tones[tones.size() - 1], (Tone{1000, 100}));  // now on band 4: refused
    const ShownFrame& after = run.host.framesAtKeyWaits.back();
    EXPECT_EQ(BandLookProblem(after.frame, 5, WideDotFill, 15), "");
    EXPECT_EQ(editor.currentBand, 4);
    EXPECT_EQ(PixelIndex(after, 320, 283), 15);  // the cursor on band 4, colour brown
    EXPECT_EQ(bands.bandCount, 4);
    // The look of the current colour came back after the clearing.
    EXPECT_EQ(paintStyle, SolidFill);
    EXPECT_EQ(paintColour, 6);
}

TEST(EditorDel, RefusedBeforeBandFiveIsCommittedAndAfterItIsCleared)
{
    // The cursor is on band 5 here but nothing was committed there, so being on the band is not
    // enough for Del.
    ProgramRun before = RunProgramWith(Keys("L X"));
    EXPECT_EQ(before.host.tones.back(), (Tone{1000, 100}));
    const KeyBytes fiveBands = PaintCode({kBrown, kBlack, kBlack, kRed, kBrown});
    // After the accepted Del the cursor is on band 4. The move right takes it back to band 5, so
    // the second Del is refused because the band is empty and not because of where the cursor
    // stands.
    ProgramRun after = RunProgramWith(fiveBands + Keys("L X R X"));
    EXPECT_EQ(after.host.tones.back(), (Tone{1000, 100}));
    // After a clear, band 5 takes a new commit at once.
    ProgramRun again = RunProgramWith(fiveBands + Keys("L X R S"));
    EXPECT_EQ(again.host.tones.back(), (Tone{5000, 50}));
    // The clearing took the count down to 4 and the new commit has to bring it back to 5.
    EXPECT_EQ(bands.bandCount, 5);
}

struct ToneCase {
    const char* name;
    KeyBytes keys;
    std::vector<Tone> tones;
};

class EditorTones : public ::testing::TestWithParam<ToneCase> {};

// The whole list is compared, so a tone too many fails as surely as a missing one, and an empty
// list requires the keys to be silent.
TEST_P(EditorTones, EachKeySoundsItsTone)
{
    ProgramRun run = RunProgramWith(GetParam().keys);
    EXPECT_EQ(run.host.tones, GetParam().tones) << GetParam().name;
}

// Extended keys arrive as a 0 and a code, and the editor passes over the 0 and acts on the code
// alone. The codes of the four arrows and Del are those of the letters M, K, P, H and S, so these
// capitals do the same; the small letters have other codes and do nothing. By the same rule 0, 32
// is a Space.
INSTANTIATE_TEST_SUITE_P(
    TheToneTable, EditorTones,
    ::testing::Values(ToneCase{"moves", Keys("RLDU"), {{1000, 1}, {1000, 1}, {1000, 1}, {1000, 1}}},
                      ToneCase{"space accepted", Keys("S"), {{5000, 50}}},
                      ToneCase{"space refused", Keys("RS"), {{1000, 1}, {1000, 50}}},
                      ToneCase{"del refused", Keys("X"), {{1000, 100}}},
                      ToneCase{"esc, enter-less keys and small letters", KeyBytes{'h', 'k', 'm', 'p', 's', 9, 8, 27}, {}},
                      ToneCase{"capital letters act as the extended keys", KeyBytes{'M', 'K', 'P', 'H', 'S'},
                               {{1000, 1}, {1000, 1}, {1000, 1}, {1000, 1}, {1000, 100}}},
                      ToneCase{"extended space acts like space", KeyBytes{0, 32}, {{5000, 50}}}));

TEST(EditorBytes, ExtendedEscActsLikeEscAndEndsTheRun)
{
    ProgramRun run = RunProgramWith(KeyBytes{0, 27, 'M'});
    EXPECT_EQ(run.status, 0);
    // Two bytes read means that the run ended at the 27 and the M behind it was never taken, which
    // the missing tone confirms.
    EXPECT_EQ(run.host.keysRead, 2u);
    EXPECT_TRUE(run.host.tones.empty());
}

TEST(EditorBytes, EscRedrawsTheCursorWhereItStoodThenReturnsSilently)
{
    HeadlessHost host(Keys("RD Q"));
    const ProgramGraphicsGuard graphics(host);
    // The editor is called directly, inside a graphics guard of this test's own, so that the
    // screen can still be examined once it has returned.
    EditBands();
    // The frame after Esc equals the one shown while Esc was awaited, cursor and all.
    EXPECT_SAME_FRAME(ScreenFramebuffer(), host.framesAtKeyWaits.back().frame);
    // One move right and one down put the cursor on band 2, x 224, and colour 2, y 247.
    EXPECT_EQ(ScreenFramebuffer().At(224, 247), 15);
    EXPECT_EQ(CurrentDrawingState().colour, 15);
    // The two moves sound a tone each and Esc none. The bytes read are two for each move and one
    // for Esc, five in all.
    EXPECT_EQ(host.tones.size(), 2u);
    EXPECT_EQ(host.keysRead, 5u);
}

}  // namespace
