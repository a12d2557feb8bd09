// Decoding as the user meets it: the boxes on the screen, their texts read
// back cell by cell, their colours and places, and the tones.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "decoder/band_code.h"
#include "decoder/decode_bands.h"
#include "decoder/message_box.h"
#include "decoder/result.h"
#include "editor/band_registers.h"
#include "font/display_text.h"
#include "golden.h"
#include "pc/graphics.h"
#include "scene/layout.h"
#include "screen_text.h"
#include "shell/main_routine.h"
#include "test_support.h"

namespace {

struct BoxSeen {
    std::string first, second, third;
    std::uint8_t textColour, fillColour;
};

// The box on the screen, or nothing when the corner holds none.
std::optional<BoxSeen> BoxOn(const Framebuffer& frame)
{
    const BoxRect r = MessageBoxRectangle();
    const std::uint8_t outline = frame.At(r.left, r.top);
    if (outline == 0) return std::nullopt;
    const std::uint8_t fill = frame.At(r.right - 1, r.bottom - 1);
    const int unitY = layout.unitY;
    // The outline shares the first column of the second and third lines;
    // both start with a space, so reading starts at their second cell.
    return BoxSeen{ReadScreenText(frame, r.left + 5, r.top + unitY, outline, 11),
                   " " + ReadScreenText(frame, r.left + 8, r.top + 3 * unitY, outline, 11),
                   " " + ReadScreenText(frame, r.left + 8, r.top + 5 * unitY, outline, 11), outline, fill};
}

std::vector<BoxSeen> BoxesShown(const ProgramRun& run)
{
    std::vector<BoxSeen> boxes;
    for (const ShownFrame& shown : run.host.framesAtKeyWaits) {
        if (auto box = BoxOn(shown.frame)) boxes.push_back(*box);
    }
    return boxes;
}

std::string Codes(std::string_view codes) { return std::string(codes); }
DisplayText T(std::string_view codes) { return DisplayText(codes); }

// The first frame shown with a box in it.
const ShownFrame* FirstBoxFrame(const ProgramRun& run)
{
    for (const ShownFrame& s : run.host.framesAtKeyWaits) {
        if (BoxOn(s.frame)) return &s;
    }
    return nullptr;
}

// ---- the result lines, for the worked examples and the unit boundaries ----

struct ResultCase {
    std::vector<int> colours;
    DisplayText second, third;
};

class ResultBox : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultBox, ShowsTheValueAndToleranceLines)
{
    ProgramRun run = RunProgramWith(PaintCode(GetParam().colours) + Keys("E"));
    const auto boxes = BoxesShown(run);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, Codes("  НОМИНАЛ"_dt));
    EXPECT_EQ(boxes[0].second, GetParam().second);
    EXPECT_EQ(boxes[0].third, GetParam().third);
    EXPECT_EQ(boxes[0].textColour, 4);
    EXPECT_EQ(boxes[0].fillColour, 3);
    EXPECT_FALSE(messageShown);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ResultBox,
    ::testing::Values(
        ResultCase{{kYellow, kViolet, kRed, kGold}, T("  4.70 кОм"_dt), T("  ± 5.00 %"_dt)},
        ResultCase{{kBrown, kBlack, kBlack, kBlack, kBrown}, T(" 100.00 Ом"_dt), T("  ± 1.00 %"_dt)},
        ResultCase{{kYellow, kViolet, kSilver, kGold}, T("  0.47 Ом"_dt), T("  ± 5.00 %"_dt)},
        ResultCase{{kBrown, kBlack, kGrey, kSilver}, T("  1.00 ГОм"_dt), T("  ± 10.00 %"_dt)},
        ResultCase{{kBrown, kBlack, kBrown, kGreen}, T(" 100.00 Ом"_dt), T("  ± 0.50 %"_dt)},
        ResultCase{{kWhite, kWhite, kGold, kGrey}, T("  9.90 Ом"_dt), T("  ± 0.05 %"_dt)},
        ResultCase{{kWhite, kWhite, kWhite, kBlue, kGreen}, T(" 999.00 МОм"_dt), T("  ± 0.50 %"_dt)},
        ResultCase{{kWhite, kWhite, kWhite, kWhite, kBrown}, T(" 999.00 ГОм"_dt), T("  ± 1.00 %"_dt)},
        // unit boundaries
        ResultCase{{kWhite, kWhite, kWhite, kBlack, kRed}, T(" 999.00 Ом"_dt), T("  ± 2.00 %"_dt)},
        ResultCase{{kBrown, kBlack, kRed, kGold}, T("  1.00 кОм"_dt), T("  ± 5.00 %"_dt)},
        ResultCase{{kWhite, kWhite, kWhite, kOrange, kViolet}, T(" 999.00 кОм"_dt), T("  ± 0.10 %"_dt)},
        ResultCase{{kBrown, kBlack, kGreen, kBlue}, T("  1.00 МОм"_dt), T("  ± 0.20 %"_dt)},
        // the smallest value, a scaled 100, just under 100
        ResultCase{{kBrown, kBlack, kSilver, kGold}, T("  0.10 Ом"_dt), T("  ± 5.00 %"_dt)},
        ResultCase{{kBrown, kBlack, kYellow, kGold}, T(" 100.00 кОм"_dt), T("  ± 5.00 %"_dt)},
        ResultCase{{kWhite, kWhite, kWhite, kGold, kBrown}, T("  99.90 Ом"_dt), T("  ± 1.00 %"_dt)}));

TEST(ResultBox, LongestLinesHaveElevenCodes)
{
    ProgramRun run = RunProgramWith(PaintCode({kWhite, kWhite, kWhite, kBlue, kSilver}) + Keys("E"));
    const auto boxes = BoxesShown(run);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second.size(), 11u);  // " 999.00 МОм"
    EXPECT_EQ(boxes[0].third.size(), 11u);   // "  ± 10.00 %"
}

// ---- every code that passes, against decimal arithmetic on integers ----

struct DecimalResult {
    DisplayText second, third;
};

// Digits and a power of ten, in integer hundredths: no floating point.
DecimalResult ExpectedLines(long long digits, int exponent, long long toleranceHundredths)
{
    long long hundredths = digits;  // of an ohm, times 10^(exponent + 2)
    for (int i = 0; i < exponent + 2; ++i) hundredths *= 10;
    const long long ohms = hundredths / 100;
    long long divisor = 1;
    if (ohms > 999999999LL) divisor = 1000000000LL;
    else if (ohms > 999999LL) divisor = 1000000LL;
    else if (ohms > 999LL) divisor = 1000LL;
    const long long scaled = hundredths / divisor;
    auto fixed = [](long long h) {
        const std::string cents = std::to_string(h % 100);
        return std::to_string(h / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
    };
    std::string unitCodes;
    if (divisor == 1) unitCodes = " \x8E\xAC";                         // " Ом"
    else if (divisor == 1000) unitCodes = " \xAA\x8E\xAC";            // " кОм"
    else if (divisor == 1000000) unitCodes = " \x8C\x8E\xAC";         // " МОм"
    else unitCodes = " \x83\x8E\xAC";                                  // " ГОм"
    return {" " + std::string(scaled < 10000 ? " " : "") + fixed(scaled) + unitCodes,
            "  \xDF " + fixed(toleranceHundredths) + " %"};
}

class EveryPassingCode : public ::testing::Test {
protected:
    HeadlessHost host;  // no keys: every box is closed by the Esc of a closed window
    std::optional<ProgramGraphicsGuard> graphics;  // entered once the host is set up
    std::optional<BoxSeen> seen;

    void SetUp() override
    {
        host.keepFrames = false;
        graphics.emplace(host);
        host.onKeyWait = [this](std::size_t) { seen = BoxOn(ScreenFramebuffer()); };
    }

    // Colours 4-12 are the digits 1-9, 3-12 the digits 0-9; every colour
    // k has the multiplier 10^(k-3).
    static constexpr std::array<std::pair<int, long long>, 8> kTolerances = {
        {{kSilver, 1000}, {kGold, 500}, {kBrown, 100}, {kRed, 200}, {kGreen, 50}, {kBlue, 20}, {kViolet, 10}, {kGrey, 5}}};

    void Check(const std::vector<int>& colours, long long digits, int exponent, long long tolerance)
    {
        ResetBandCounters();
        for (std::size_t b = 0; b < colours.size(); ++b) {
            CommitBand(static_cast<std::uint8_t>(b + 1), static_cast<std::uint8_t>(colours[b]));
        }
        seen.reset();
        DecodeBands();
        const DecimalResult expected = ExpectedLines(digits, exponent, tolerance);
        ASSERT_TRUE(seen.has_value());
        ASSERT_EQ(seen->second, expected.second) << "code " << ::testing::PrintToString(colours);
        ASSERT_EQ(seen->third, expected.third) << "code " << ::testing::PrintToString(colours);
    }
};

TEST_F(EveryPassingCode, FourBands)
{
    for (int d1 = 4; d1 <= 12; ++d1)
        for (int d2 = 3; d2 <= 12; ++d2)
            for (int m = 1; m <= 12; ++m)
                for (const auto& [t, hundredths] : kTolerances) {
                    Check({d1, d2, m, t}, (d1 - 3) * 10 + (d2 - 3), m - 3, hundredths);
                    if (HasFatalFailure()) return;
                }
}

// The 86,400 five-band codes, one test for each first band (colours 4-12),
// so that ctest runs the nine side by side.
class EveryPassingFiveBandCode : public EveryPassingCode, public ::testing::WithParamInterface<int> {};

TEST_P(EveryPassingFiveBandCode, WithThisFirstBand)
{
    const int d1 = GetParam();
    for (int d2 = 3; d2 <= 12; ++d2)
        for (int d3 = 3; d3 <= 12; ++d3)
            for (int m = 1; m <= 12; ++m)
                for (const auto& [t, hundredths] : kTolerances) {
                    Check({d1, d2, d3, m, t}, (d1 - 3) * 100 + (d2 - 3) * 10 + (d3 - 3), m - 3, hundredths);
                    if (HasFatalFailure()) return;
                }
}

INSTANTIATE_TEST_SUITE_P(FirstBands, EveryPassingFiveBandCode, ::testing::Range(4, 13));

// ---- a sample of every code, faulty ones included, against the band code ----

class SampledCode : public EveryPassingCode, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    std::vector<BoxSeen> boxes;

    void SetUp() override
    {
        EveryPassingCode::SetUp();
        host.onKeyWait = [this](std::size_t) {
            if (auto box = BoxOn(ScreenFramebuffer())) boxes.push_back(*box);
        };
    }
};

// Every 13th of the 269,568 four- and five-band codes (13 is prime to 12,
// so every colour comes in every band) through DecodeBands and the boxes on
// the screen: one box per band the band code calls faulty, in band order,
// or the result box with its value and tolerance. One test for each band
// count and first band, so ctest runs them side by side.
TEST_P(SampledCode, ShowsTheBoxesTheBandCodeGives)
{
    const auto [count, firstColour] = GetParam();
    int perFirstColour = 1;
    for (int band = 1; band < count; ++band) perFirstColour *= 12;
    const int lowest = (firstColour - 1) * perFirstColour;
    for (int index = (lowest + 12) / 13 * 13; index < lowest + perFirstColour; index += 13) {
        std::vector<std::uint8_t> colours(count);
        for (int band = count - 1, rest = index; band >= 0; --band, rest /= 12) {
            colours[band] = static_cast<std::uint8_t>(rest % 12 + 1);
        }
        ResetBandCounters();
        for (int band = 0; band < count; ++band) CommitBand(static_cast<std::uint8_t>(band + 1), colours[band]);
        boxes.clear();
        DecodeBands();
        const DecodedCode code = DecodeBandCode(colours);
        std::vector<std::string> expected, shown;
        if (code.Valid()) {
            long long hundredths = code.tolerancePercent.mantissa;
            for (int i = 0; i < code.tolerancePercent.exponent + 2; ++i) hundredths *= 10;
            const DecimalResult lines = ExpectedLines(code.ohms.mantissa, code.ohms.exponent, hundredths);
            expected = {Codes("  НОМИНАЛ"_dt), lines.second, lines.third};
        }
        for (int band = 1; band <= count; ++band) {
            if (code.faults[band] == BandFault::None) continue;
            expected.insert(expected.end(), {Codes("   ОШИБКА"_dt), Codes("   ЦВЕТА"_dt),
                                             Codes("   МЕТКИ "_dt) + std::to_string(band)});
        }
        for (const BoxSeen& box : boxes) shown.insert(shown.end(), {box.first, box.second, box.third});
        ASSERT_EQ(shown, expected) << "code " << ::testing::PrintToString(colours);
    }
}

INSTANTIATE_TEST_SUITE_P(ByFirstBand, SampledCode,
                         ::testing::Combine(::testing::Values(4, 5), ::testing::Range(1, 13)));

TEST(FormatFixed2, HalvesGoAwayFromZeroAndWidthsPad)
{
    EXPECT_EQ(FormatFixed2(0, 3), "0.00");
    EXPECT_EQ(FormatFixed2(0.125, 2), "0.13");
    EXPECT_EQ(FormatFixed2(2.675, 2), "2.68");  // 2.67499999... in binary still rounds up at the hundredth
    EXPECT_EQ(FormatFixed2(999, 3), "999.00");
    EXPECT_EQ(FormatFixed2(1234567.891, 3), "1234567.89");
}

// ---- the checks, counted in the frames shown ----

TEST(DecodeBands, FewerThanFourBandsSoundsAndShowsOneBox)
{
    for (const KeyBytes& code : {KeyBytes{}, PaintCode({kBrown, kBlack, kRed})}) {
        ProgramRun run = RunProgramWith(code + Keys("E"));
        const auto boxes = BoxesShown(run);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].first, Codes("  ОШИБКА !"_dt));
        EXPECT_EQ(boxes[0].second, Codes(" МЕНЬШЕ 4-х"_dt));
        EXPECT_EQ(boxes[0].third, Codes("   МЕТОК"_dt));
        EXPECT_EQ(boxes[0].textColour, 14);
        EXPECT_EQ(boxes[0].fillColour, 4);
        EXPECT_EQ(run.host.tones.back(), (Tone{1000, 200}));
        EXPECT_EQ(resistance, 0);
    }
}

// What the screen showed at each 200 ms delay and at each key wait, in order.
class OrderedHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    struct Event {
        std::string what;  // "delay 200" or "key wait"
        bool boxShown;
    };
    std::vector<Event> events;

    void DelayMs(std::uint16_t delayMs) override
    {
        if (delayMs == 200) events.push_back({"delay 200", BoxOn(lastPresented.frame).has_value()});
        HeadlessHost::DelayMs(delayMs);
    }
    std::uint8_t ReadKeyByte() override
    {
        events.push_back({"key wait", BoxOn(lastPresented.frame).has_value()});
        return HeadlessHost::ReadKeyByte();
    }
};

TEST(DecodeBands, FewerThanFourBandsSoundThe200MsToneBeforeTheBoxAppears)
{
    OrderedHost host(Keys("E Q"));
    RunProgram(host);
    std::vector<std::string> order;
    for (const auto& e : host.events) order.push_back(e.what + (e.boxShown ? " with the box" : ""));
    // Enter read; the tone sounds with no box yet; then the box waits for its key.
    EXPECT_EQ(order, (std::vector<std::string>{"key wait", "delay 200", "key wait with the box", "key wait"}));
    EXPECT_EQ(host.tones, (std::vector<Tone>{{1000, 200}}));
}

// ---- five-band codes with a faulty band, and a box closed by Del ----

struct FaultCase {
    const char* name;
    std::vector<int> colours;
    std::vector<std::string> thirdLines;  // of the boxes, in order
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FiveBandFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FiveBandFaults, ShowOneBoxPerFaultyBandAndNoResult)
{
    const FaultCase& c = GetParam();
    ProgramRun run = RunProgramWith(PaintCode(c.colours) + Keys("E"));
    std::vector<std::string> thirdLines;
    for (const BoxSeen& box : BoxesShown(run)) {
        EXPECT_EQ(box.first, Codes("   ОШИБКА"_dt));
        EXPECT_EQ(box.second, Codes("   ЦВЕТА"_dt));
        EXPECT_EQ(box.textColour, 14);
        EXPECT_EQ(box.fillColour, 4);
        thirdLines.push_back(box.third);
    }
    EXPECT_EQ(thirdLines, c.thirdLines);
    EXPECT_EQ(resistance, 0);
    EXPECT_EQ(toleranceValue, 0);
    // Enter gives no tone of its own on five bands: only the painting's tones.
    EXPECT_EQ(run.host.tones, RunProgramWith(PaintCode(c.colours)).host.tones);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FiveBandFaults,
    ::testing::Values(
        // Band 3 is a digit in a five-band code: gold has none.
        FaultCase{"gold third digit", {kBrown, kBlack, kGold, kRed, kBrown}, {Codes("   МЕТКИ 3"_dt)}},
        FaultCase{"silver third digit", {kRed, kRed, kSilver, kBlack, kGold}, {Codes("   МЕТКИ 3"_dt)}},
        // Band 5 is the tolerance: black, orange, yellow and white have none.
        FaultCase{"white tolerance", {kBrown, kBlack, kBlack, kRed, kWhite}, {Codes("   МЕТКИ 5"_dt)}},
        FaultCase{"orange tolerance", {kYellow, kViolet, kBlack, kBrown, kOrange}, {Codes("   МЕТКИ 5"_dt)}},
        FaultCase{"bands 3 and 5", {kBrown, kBlack, kSilver, kRed, kBlack}, {Codes("   МЕТКИ 3"_dt), Codes("   МЕТКИ 5"_dt)}}));

struct DelClosingCase {
    const char* name;
    KeyBytes keys;          // up to the box
    Tone delTone;           // what the Del then does in the editor
    int cursorXAfter;       // where the cursor stands afterwards
    bool bandFiveCleared;
};

void PrintTo(const DelClosingCase& c, std::ostream* out) { *out << c.name; }

class DelClosingABox : public ::testing::TestWithParam<DelClosingCase> {};

TEST_P(DelClosingABox, ClosesItWithItsZeroAndActsAsDelWithItsScanCode)
{
    const DelClosingCase& c = GetParam();
    ProgramRun before = RunProgramWith(c.keys);
    ProgramRun run = RunProgramWith(c.keys + Keys("X"));
    const auto& frames = run.host.framesAtKeyWaits;
    // The box waits for Del's 0; the editor then reads its 83 and acts, and
    // waits for the next byte.
    const std::size_t boxWait = c.keys.size();
    ASSERT_GE(frames.size(), boxWait + 3);
    EXPECT_TRUE(BoxOn(frames[boxWait].frame).has_value());
    const ShownFrame& after = frames[boxWait + 2];
    EXPECT_FALSE(BoxOn(after.frame).has_value());
    // One tone more than without the Del: that of Del in the editor.
    std::vector<Tone> expected = before.host.tones;
    expected.push_back(c.delTone);
    EXPECT_EQ(run.host.tones, expected);
    EXPECT_EQ(PixelIndex(after, c.cursorXAfter, 200), 15) << "cursor not at x " << c.cursorXAfter;
    if (c.bandFiveCleared) {
        EXPECT_EQ(BandLookProblem(after.frame, 5, WideDotFill, 15), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, DelClosingABox,
    ::testing::Values(
        // Band 5 of a five-band code is faulty; on band 5, Del closes its box and clears band 5.
        DelClosingCase{"the band-5 box, on band 5", PaintCode({kBrown, kBlack, kBlack, kRed, kWhite}) + Keys("L E"),
                       {500, 50}, 320, true},
        // The fewer-than-four box at the start: on band 1 Del is refused.
        DelClosingCase{"the fewer-than-four box, on band 1", Keys("E"), {1000, 100}, 160, false}));

TEST(DecodeBands, GoldSilverRedBlackShowsBoxesForBandsOneTwoFourInOrder)
{
    ProgramRun run = RunProgramWith(PaintCode({kGold, kSilver, kRed, kBlack}) + Keys("E"));
    const auto boxes = BoxesShown(run);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].first, Codes("   ОШИБКА"_dt));
    EXPECT_EQ(boxes[0].second, Codes("   ЦВЕТА"_dt));
    EXPECT_EQ(boxes[0].third, Codes("   МЕТКИ 1"_dt));
    EXPECT_EQ(boxes[1].third, Codes("   МЕТКИ 2"_dt));
    EXPECT_EQ(boxes[2].third, Codes("   МЕТКИ 4"_dt));
    EXPECT_EQ(resistance, 0);
    EXPECT_EQ(toleranceValue, 0);
}

TEST(DecodeBands, FiveBandsWithABlackFirstBandShowOneBox)
{
    ProgramRun run = RunProgramWith(PaintCode({kBlack, kRed, kRed, kRed, kBrown}) + Keys("E"));
    const auto boxes = BoxesShown(run);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].third, Codes("   МЕТКИ 1"_dt));
}

TEST(DecodeBands, AfterDelTheFirstFourBandsAreReadAsAFourBandCode)
{
    // Brown, black, black, red, brown becomes brown, black, black, red: 10 Ω, 2 %.
    ProgramRun passes = RunProgramWith(PaintCode({kBrown, kBlack, kBlack, kRed, kBrown}) + Keys("L X E"));
    auto boxes = BoxesShown(passes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, Codes("  10.00 Ом"_dt));
    EXPECT_EQ(boxes[0].third, Codes("  ± 2.00 %"_dt));
    // With orange in band 4 that band has no tolerance.
    ProgramRun fails = RunProgramWith(PaintCode({kBrown, kBlack, kBlack, kOrange, kBrown}) + Keys("L X E"));
    boxes = BoxesShown(fails);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].third, Codes("   МЕТКИ 4"_dt));
}

TEST(DecodeBands, RepeatingEnterShowsTheSameBoxesAgainAndAFailureKeepsTheLastResult)
{
    const KeyBytes good = PaintCode({kYellow, kViolet, kRed, kGold});
    ProgramRun run = RunProgramWith(good + Keys("E Q E Q") + Keys("LLLL D S E Q E Q"));  // band 1 black: a fault
    const auto boxes = BoxesShown(run);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].second, boxes[1].second);
    EXPECT_EQ(boxes[2].third, Codes("   МЕТКИ 1"_dt));
    EXPECT_EQ(boxes[3].third, Codes("   МЕТКИ 1"_dt));
    EXPECT_EQ(resistance, 4.7);  // in kΩ, as the last passing decoding left it
    EXPECT_EQ(toleranceValue, 5);
}

// ---- the message box itself ----

struct BoxGeometry {
    ScreenMode mode;
    int left, top, right, bottom;
    int firstY, secondY, thirdY;
};

class MessageBoxGeometry : public ::testing::TestWithParam<BoxGeometry> {};

TEST_P(MessageBoxGeometry, RectangleColoursAndLineAnchors)
{
    const BoxGeometry& g = GetParam();
    ProgramRun run = RunProgramWith(Keys("E"), g.mode);
    const auto& frames = run.host.framesAtKeyWaits;
    ASSERT_GE(frames.size(), 3u);
    const Framebuffer& box = frames[1].frame;  // waiting in the box
    EXPECT_EQ(box.At(g.left, g.top), 14);
    EXPECT_EQ(box.At(g.right, g.bottom), 14);
    EXPECT_EQ(box.At(g.right, g.top), 14);
    EXPECT_EQ(box.At(g.left - 1, g.top + 5), 0);
    EXPECT_EQ(box.At(g.right + 1, g.top + 5), 0);
    EXPECT_EQ(box.At(g.left + 5, g.top - 1), 0);
    EXPECT_EQ(box.At(g.left + 5, g.bottom + 1), 0);
    EXPECT_EQ(box.At(g.right - 1, g.bottom - 1), 4);
    EXPECT_EQ(ReadScreenText(box, g.left + 5, g.firstY, 14, 11), Codes("  ОШИБКА !"_dt));
    EXPECT_EQ(ReadScreenText(box, g.left + 8, g.secondY, 14, 11), Codes("МЕНЬШЕ 4-х"_dt));
    EXPECT_EQ(ReadScreenText(box, g.left + 8, g.thirdY, 14, 11), Codes("  МЕТОК"_dt));
    // After the box, the picture is as it was before Enter.
    EXPECT_SAME_FRAME(frames[2].frame, frames[0].frame);
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageBoxGeometry,
                         ::testing::Values(BoxGeometry{{640, 480}, 16, 18, 112, 90, 27, 45, 63},
                                           BoxGeometry{{640, 350}, 16, 12, 112, 60, 18, 30, 42}));

TEST(MessageBoxKeys, EscInABoxClosesOnlyTheBox)
{
    ProgramRun run = RunProgramWith(Keys("E Q R"));
    EXPECT_EQ(run.host.tones, (std::vector<Tone>{{1000, 200}, {1000, 1}}));  // the → after it still moved
    EXPECT_EQ(run.status, 0);
}

TEST(MessageBoxKeys, AnArrowClosingTheLastBoxIsActedOnByTheEditor)
{
    ProgramRun run = RunProgramWith(Keys("E D"));
    EXPECT_EQ(run.host.tones.back(), (Tone{1000, 1}));
    const ShownFrame& after = run.host.framesAtKeyWaits.back();
    EXPECT_EQ(PixelIndex(after, 160, 247), 15);  // the cursor went down to colour 2
    EXPECT_FALSE(BoxOn(after.frame).has_value());
}

TEST(MessageBoxKeys, AnArrowClosingABoxGivesItsScanCodeToTheNextBox)
{
    ProgramRun run = RunProgramWith(PaintCode({kGold, kSilver, kRed, kBlack}) + Keys("E D Q"));
    const auto& frames = run.host.framesAtKeyWaits;
    // The three boxes wait for the 0, the 80 and the Esc; then the editor waits.
    std::vector<std::string> thirdLines;
    for (const ShownFrame& shown : frames) {
        if (auto box = BoxOn(shown.frame)) thirdLines.push_back(box->third);
    }
    EXPECT_EQ(thirdLines, (std::vector<std::string>{Codes("   МЕТКИ 1"_dt), Codes("   МЕТКИ 2"_dt), Codes("   МЕТКИ 4"_dt)}));
    // No move: the ↓ went to the boxes, so the tones are those of the painting alone.
    EXPECT_EQ(run.host.tones, RunProgramWith(PaintCode({kGold, kSilver, kRed, kBlack})).host.tones);
}

TEST(MessageBoxKeys, TwoBoxesInARowInDifferentColoursLeaveNothingOfTheFirst)
{
    HeadlessHost host;
    const ProgramGraphicsGuard graphics(host);
    SetLineStyle(SolidLn, 0, NormWidth);
    const Framebuffer before = ScreenFramebuffer();
    boxTextColour = 14;
    boxFillColour = 4;
    ShowMessageBox("   ОШИБКА"_dt, "   ЦВЕТА"_dt, "   МЕТКИ 3"_dt);
    boxTextColour = 4;
    boxFillColour = 3;
    ShowMessageBox("  НОМИНАЛ"_dt, "  ab"_dt, "  cd"_dt);
    ASSERT_EQ(host.framesAtKeyWaits.size(), 2u);
    const Framebuffer& second = host.framesAtKeyWaits[1].frame;
    for (int y = 18; y <= 90; ++y) {
        for (int x = 16; x <= 112; ++x) ASSERT_TRUE(second.At(x, y) == 4 || second.At(x, y) == 3) << x << "," << y;
    }
    EXPECT_EQ(ReadScreenText(second, 21, 27, 4, 11), Codes("  НОМИНАЛ"_dt));
    EXPECT_SAME_FRAME(ScreenFramebuffer(), before);
    EXPECT_TRUE(messageShown);
}

TEST(GoldenScreens, ErrorBox)
{
    ProgramRun run = RunProgramWith(PaintCode({kGold, kSilver, kRed, kBlack}) + Keys("E"));
    const ShownFrame* shown = FirstBoxFrame(run);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(GoldenDifference(*shown, "error_box_640x480.png"), "");
}

TEST(GoldenScreens, ResultBox)
{
    ProgramRun run = RunProgramWith(PaintCode({kYellow, kViolet, kRed, kGold}) + Keys("E"));
    const ShownFrame* shown = FirstBoxFrame(run);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(GoldenDifference(*shown, "result_box_640x480.png"), "");
}

}  // namespace
