// A press on the picture as the key bytes a keyboard user would type for the
// same intent: the places at both screen modes, pixel by pixel at their
// edges, and whole runs where presses stand in for keys.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "decoder/message_box.h"
#include "editor/band_editor.h"
#include "hosts/pointer.h"
#include "scene/layout.h"
#include "shell/main_routine.h"
#include "test_support.h"

namespace {

KeyBytes BytesOf(const PressBytes& press) { return KeyBytes(press.bytes.begin(), press.bytes.begin() + press.count); }

std::string Show(const KeyBytes& bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes) text += std::to_string(b) + " ";
    return text;
}

struct PressCase {
    const char* what;
    PicturePoint point;
    int band, colour;  // where the cursor stands
    bool box;          // a message box waits for its key
    const char* keys;  // the key script the press must give
    bool activeWithNoBytes = false;  // the band the cursor is on already
};

// The program's state for one press, without running it: the layout of the
// mode and the editor's cursor.
class PointerAt : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetLayout();
        ResetEditor();
        ResetMessageBox();
    }
    void Check(ScreenMode mode, const std::vector<PressCase>& cases)
    {
        ComputeLayout(static_cast<std::int16_t>(mode.width - 1), static_cast<std::int16_t>(mode.height - 1));
        for (const PressCase& c : cases) {
            editor.currentBand = static_cast<std::uint8_t>(c.band);
            editor.currentColour = static_cast<std::uint8_t>(c.colour);
            boxOnScreen = c.box;
            const KeyBytes expected = Keys(c.keys);
            EXPECT_EQ(Show(BytesOf(KeysForPress(c.point))), Show(expected))
                << mode.height << " lines, " << c.what << " at (" << c.point.x << ", " << c.point.y << ")";
            EXPECT_EQ(PointActive(c.point), !expected.empty() || c.activeWithNoBytes)
                << mode.height << " lines, " << c.what << " at (" << c.point.x << ", " << c.point.y << ")";
        }
    }
};

// Cases that hold at every mode: the x of every place is the same at 640
// pixels wide.
const std::vector<PressCase> kTitleAndBox = {
    {"the title", {200, 12}, 1, 1, false, ""},
    {"the frame's corner", {0, 0}, 1, 1, false, ""},
    {"the frame's corner, box shown", {0, 0}, 1, 1, true, "E"},
    {"band 3, box shown", {272, 100}, 1, 1, true, "E"},
    {"a colour, box shown", {30, 300}, 2, 7, true, "E"},
    {"right of the bands, box shown", {450, 222}, 5, 12, true, "E"},
};

TEST_F(PointerAt, Vga640x480)
{
    // Bands x 144-176, 208-240, 256-288, 304-336, 352-384; band 1 y 72-180,
    // the others 81-171; the cursor's lowest stroke at y 427. Legend rows
    // from 225-234 in steps of 18 to 423-432, swatch from x 11, text to 143.
    // The panel's field from (386, 294) to (630, 470): Esc text at 330,
    // Enter at 402, Del at 420.
    std::vector<PressCase> cases = {
        {"band 1's middle, the cursor on it", {160, 126}, 1, 1, false, "", true},
        {"the left lead", {100, 126}, 2, 1, false, ""},
        {"band 1's top left", {144, 72}, 3, 1, false, "LL"},
        {"band 1's bottom right", {176, 180}, 4, 1, false, "RR"},
        {"band 2's middle", {224, 126}, 1, 1, false, "R"},
        {"band 2's top left", {208, 81}, 5, 1, false, "RR"},
        {"band 2's bottom right", {240, 171}, 4, 1, false, "LL"},
        {"above band 2, on the body", {224, 80}, 1, 1, false, ""},
        {"band 3's middle", {272, 126}, 1, 1, false, "RR"},
        {"band 4's middle, shorter leftwards", {320, 126}, 1, 1, false, "LL"},
        {"band 4's right edge", {336, 126}, 3, 1, false, "R"},
        {"band 5's middle, round the end", {368, 126}, 1, 1, false, "L"},
        {"band 5's right edge", {384, 171}, 2, 1, false, "LL"},
        {"band 1, round the start", {160, 100}, 5, 1, false, "R"},
        {"between bands 1 and 2", {177, 126}, 3, 1, false, ""},
        {"between bands 2 and 3", {248, 126}, 1, 1, false, ""},
        {"band 2's column under the body", {224, 300}, 1, 1, false, "R"},
        {"band 2's column at the lowest stroke", {224, 427}, 1, 1, false, "R"},
        {"below the lowest stroke", {224, 428}, 1, 1, false, ""},
        {"silver's first pixel row", {11, 225}, 1, 1, false, "S"},
        {"silver's last pixel row, text end", {143, 234}, 1, 1, false, "S"},
        {"between silver and gold", {30, 235}, 1, 1, false, ""},
        {"left of the swatches", {10, 230}, 1, 1, false, ""},
        {"gold's first row", {30, 243}, 1, 1, false, "DS"},
        {"gold's last row", {100, 252}, 1, 1, false, "DS"},
        {"yellow: six either way goes down", {48, 333}, 1, 1, false, "DDDDDDS"},
        {"green: five up", {60, 351}, 1, 1, false, "UUUUUS"},
        {"white's first row, one up", {20, 423}, 1, 1, false, "US"},
        {"white's last row", {140, 432}, 1, 1, false, "US"},
        {"below white", {20, 433}, 1, 1, false, ""},
        {"silver from white, round the end", {30, 230}, 1, 12, false, "DS"},
        {"red from violet", {30, 300}, 3, 10, false, "UUUUUS"},
        {"the band-absent swatch", {30, 452}, 1, 1, false, ""},
        {"the Esc line", {450, 334}, 1, 1, false, ""},
        {"the Space line", {450, 384}, 1, 1, false, ""},
        {"the Enter line's top", {386, 397}, 1, 1, false, "E"},
        {"the Enter line's text", {500, 402}, 2, 5, false, "E"},
        {"the Enter line's bottom", {630, 414}, 1, 1, false, "E"},
        {"the Del line's top", {386, 415}, 1, 1, false, "X"},
        {"the Del line's bottom", {630, 432}, 5, 1, false, "X"},
        {"the note under Del", {500, 438}, 5, 1, false, ""},
        {"the panel's border at Enter", {631, 406}, 1, 1, false, ""},
    };
    cases.insert(cases.end(), kTitleAndBox.begin(), kTitleAndBox.end());
    Check({640, 480}, cases);
}

TEST_F(PointerAt, Ega640x350)
{
    // Band 1 y 48-120, the others 54-114; the lowest stroke at 285. Legend
    // rows from 150-156 in steps of 12 to 282-288. The panel's field from
    // (386, 197): Esc text at 221, Enter at 269, Del at 281.
    std::vector<PressCase> cases = {
        {"band 1's top", {160, 48}, 2, 1, false, "L"},
        {"the left lead", {100, 84}, 2, 1, false, ""},
        {"band 1's bottom", {144, 120}, 2, 1, false, "L"},
        {"band 2's top", {224, 54}, 1, 1, false, "R"},
        {"band 2's bottom right", {240, 114}, 1, 1, false, "R"},
        {"band 3's middle", {272, 84}, 5, 1, false, "LL"},
        {"band 5's middle", {368, 84}, 1, 1, false, "L"},
        {"between bands 4 and 5", {344, 84}, 1, 1, false, ""},
        {"band 4's column at the lowest stroke", {320, 285}, 1, 1, false, "LL"},
        {"below the lowest stroke", {320, 286}, 1, 1, false, ""},
        {"silver's first row", {11, 150}, 1, 3, false, "UUS"},
        {"silver's last row", {143, 156}, 1, 3, false, "UUS"},
        {"between silver and gold", {30, 157}, 1, 1, false, ""},
        {"gold's first row", {30, 162}, 1, 1, false, "DS"},
        {"white's first row", {20, 282}, 1, 1, false, "US"},
        {"white's last row", {20, 288}, 1, 6, false, "DDDDDDS"},
        {"below white", {20, 289}, 1, 1, false, ""},
        {"the Esc line", {450, 222}, 1, 1, false, ""},
        {"the Enter line's top", {400, 267}, 1, 1, false, "E"},
        {"the Enter line's bottom", {400, 278}, 1, 1, false, "E"},
        {"the Del line's top", {400, 279}, 5, 1, false, "X"},
        {"the Del line's bottom", {400, 290}, 1, 1, false, "X"},
        {"the note under Del", {400, 293}, 1, 1, false, ""},
    };
    cases.insert(cases.end(), kTitleAndBox.begin(), kTitleAndBox.end());
    Check({640, 350}, cases);
}

TEST_F(PointerAt, NothingOutsideThePictureEvenWithABox)
{
    ComputeLayout(639, 349);
    boxOnScreen = true;
    for (const PicturePoint p : {PicturePoint{-1, 10}, PicturePoint{640, 10}, PicturePoint{10, 350}, PicturePoint{5, -1}}) {
        EXPECT_FALSE(PointActive(p)) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(PointActive({639, 349}));
}

// ---- the key queue keeps presses in their place among the keys ----

// ---- whole runs: presses where keys would be ----

ScriptStep At(int x, int y) { return {true, 0, {x, y}}; }
std::vector<ScriptStep> Typed(const KeyBytes& bytes)
{
    std::vector<ScriptStep> steps;
    for (const std::uint8_t b : bytes) steps.push_back({false, b, {}});
    return steps;
}
using ::operator+;  // the key bytes' own, beside this one
std::vector<ScriptStep> operator+(std::vector<ScriptStep> a, const std::vector<ScriptStep>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ProgramRun RunScript(std::vector<ScriptStep> script, ScreenMode mode)
{
    ProgramRun run{HeadlessHost::WithScript(std::move(script), mode)};
    run.status = RunProgram(run.host);
    return run;
}

void ExpectSameRun(const ProgramRun& byPresses, const ProgramRun& byKeys)
{
    EXPECT_EQ(byPresses.status, byKeys.status);
    EXPECT_EQ(byPresses.host.tones, byKeys.host.tones);
    ASSERT_EQ(byPresses.host.framesAtKeyWaits.size(), byKeys.host.framesAtKeyWaits.size());
    for (std::size_t i = 0; i < byKeys.host.framesAtKeyWaits.size(); ++i) {
        EXPECT_SAME_FRAME(byPresses.host.framesAtKeyWaits[i].frame, byKeys.host.framesAtKeyWaits[i].frame)
            << "at key wait " << i;
    }
}

struct ModePlaces {
    ScreenMode mode;
    int legendTop;  // silver's row
    int legendStep;
    PicturePoint enter, del, esc;
    int boxTop;  // the box outline's top left corner is at (16, boxTop)
};

void PrintTo(const ModePlaces& m, std::ostream* out) { *out << m.mode.width << "x" << m.mode.height; }

class PressRun : public ::testing::TestWithParam<ModePlaces> {
protected:
    ScriptStep Colour(int colour) const
    {
        const ModePlaces& m = GetParam();
        return At(60, m.legendTop + (colour - 1) * m.legendStep + 1);
    }
};

// Eight presses (band, colour, four times), the Enter line, and one press
// that closes the result box: the same frames and tones as the keys.
TEST_P(PressRun, FourBandsByPressesAsByKeys)
{
    const ModePlaces& m = GetParam();
    const std::vector<ScriptStep> presses = {At(160, 100), Colour(kYellow), At(224, 100), Colour(kViolet),
                                             At(272, 100), Colour(kRed),    At(320, 100), Colour(kGold),
                                             At(m.enter.x, m.enter.y),      At(500, 200)};
    const KeyBytes keys = Keys("DDDDDDS R DDDS R UUUUUS R UUUS E E");
    ExpectSameRun(RunScript(presses, m.mode), RunProgramWith(keys, m.mode));
}

// Five bands by presses, the Del line clearing band 5, the Enter line
// decoding the four left: the same frames and tones as the keys.
TEST_P(PressRun, FiveBandsAndTheDelLineAsByKeys)
{
    const ModePlaces& m = GetParam();
    const std::vector<ScriptStep> presses = {
        Colour(kYellow), At(224, 100), Colour(kViolet), At(272, 100), Colour(kRed), At(320, 100), Colour(kBrown),
        At(368, 100),    Colour(kGold), At(m.del.x, m.del.y), At(m.enter.x, m.enter.y), At(30, 300)};
    const KeyBytes keys = Keys("DDDDDDS R DDDS R UUUUUS R US R UUS X E E");
    ExpectSameRun(RunScript(presses, m.mode), RunProgramWith(keys, m.mode));
}

// Each press while a decoding's boxes are shown closes one box and nothing
// else, wherever it lands: on a band, a colour, the Enter or the Esc line.
TEST_P(PressRun, EachPressClosesExactlyOneBox)
{
    const ModePlaces& m = GetParam();
    // Silver on bands 1 and 2 and gold on band 3: a box for each faulty band.
    const KeyBytes code = Keys("S R S R D S R S");
    ProgramRun byKeys = RunProgramWith(code + Keys("E E E E E D"), m.mode);
    int boxes = 0;
    for (const ShownFrame& shown : byKeys.host.framesAtKeyWaits) boxes += shown.frame.At(16, m.boxTop) != 0;
    ASSERT_GE(boxes, 2) << "the code must give several boxes";
    std::vector<ScriptStep> script = Typed(code + Keys("E"));
    const std::vector<ScriptStep> anywhere = {At(272, 100), Colour(kWhite), At(m.enter.x, m.enter.y), At(m.esc.x, m.esc.y)};
    for (int i = 0; i < boxes; ++i) script.push_back(anywhere[static_cast<std::size_t>(i) % anywhere.size()]);
    // Then a key for the editor: a stray byte from a press would show in its move.
    script = script + Typed(Keys("D"));
    KeyBytes keysForAll = code + Keys("E");
    for (int i = 0; i < boxes; ++i) keysForAll.push_back(13);
    keysForAll = keysForAll + Keys("D");
    ExpectSameRun(RunScript(script, m.mode), RunProgramWith(keysForAll, m.mode));
}

// ---- the page's controls: intents, turned into keys at their turn ----

ScriptStep Tap(Control control, int number = 0) { return {false, 0, {}, true, {control, number}}; }

struct ControlRunCase {
    const char* what;
    std::vector<ScriptStep> taps;
    const char* keys;  // what a keyboard user types for the same
};

// Every run gives the frames and tones of its keys, in both modes: a colour
// paints the chosen band and moves on only when the paint was taken, a band
// is chosen the shorter way, a box takes one byte whatever is tapped.
TEST_P(PressRun, ControlsAsByKeys)
{
    const ModePlaces& m = GetParam();
    const std::vector<ControlRunCase> cases = {
        {"four colours and decode: five taps, then one to close",
         {Tap(Control::Colour, kYellow), Tap(Control::Colour, kViolet), Tap(Control::Colour, kRed),
          Tap(Control::Colour, kGold), Tap(Control::Enter), Tap(Control::Enter)},
         "DDDDDDS R DDDS R UUUUUS R UUUS R E E"},
        {"five colours: the last stays on band 5, Del clears it",
         {Tap(Control::Colour, kBrown), Tap(Control::Colour, kBlack), Tap(Control::Colour, kBlack),
          Tap(Control::Colour, kRed), Tap(Control::Colour, kBrown), Tap(Control::Del), Tap(Control::Enter)},
         "DDDS R US R S R DDS R US X E"},
        {"a band out of order: refused, the cursor stays",
         {Tap(Control::Band, 3), Tap(Control::Colour, kRed), Tap(Control::Band, 1), Tap(Control::Colour, kRed)},
         "RR DDDDS LL S R"},
        {"a band tapped again repaints it and moves on",
         {Tap(Control::Colour, kRed), Tap(Control::Band, 1), Tap(Control::Colour, kGreen), Tap(Control::Band, 5)},
         "DDDDS R L DDDS R LL"},
        {"a colour tapped on a box closes it and paints nothing",
         {Tap(Control::Enter), Tap(Control::Colour, kWhite), Tap(Control::Colour, kGold)},
         "E E DS R"},
    };
    for (const ControlRunCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameRun(RunScript(c.taps, m.mode), RunProgramWith(Keys(c.keys), m.mode));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PressRun,
                         ::testing::Values(ModePlaces{{640, 480}, 225, 18, {500, 404}, {500, 422}, {450, 334}, 18},
                                           ModePlaces{{640, 350}, 150, 12, {500, 271}, {500, 283}, {450, 225}, 12}),
                         [](const auto& info) { return std::to_string(info.param.mode.height) + "Lines"; });

}  // namespace
