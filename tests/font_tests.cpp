// The display code page: texts turned into codes while compiling, the glyph
// table for 0x80-0xFF, the lower-half font, and the vector hook.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "font/display_text.h"
#include "font/glyph_table.h"
#include "font/upper_font_hook.h"
#include "pc/bios_vectors.h"
#include "pc/graphics.h"
#include "hosts/headless/headless_host.h"
#include "pc/rom_font.h"

namespace {

using Glyph = std::array<std::uint8_t, 8>;

// The table starts at code 0x80, so row r of a code lies at (code - 0x80) * 8 + r: code 0x81
// begins at byte 8, code 0xFF at byte 1016. A code below 0x80 would give a negative index.
Glyph UpperGlyph(int code)
{
    Glyph g{};
    for (int r = 0; r < 8; ++r) g[r] = kUpperGlyphTable[(code - 0x80) * 8 + r];
    return g;
}

// This half starts at code 0, so nothing is subtracted: 'A' (65) begins at byte 520.
Glyph LowerGlyph(int code)
{
    Glyph g{};
    for (int r = 0; r < 8; ++r) g[r] = kRomFontLowerHalf[code * 8 + r];
    return g;
}

TEST(DisplayText, CyrillicAndOurGlyphsBecomeTheirCodes)
{
    // Declaring the result constexpr makes the conversion happen while compiling; if the literal
    // operator could not run in a constant expression, this line would not build.
    constexpr auto black = "Чёрный"_dt;
    EXPECT_EQ(black.view(), "\x97\xF1\xE0\xAD\xEB\xA9");
    EXPECT_EQ(("″‚↑↓←→±·"_dt).view(), "\xFD\xFE\xF2\xF3\xFB\xFC\xDF\xFA");
    // The small letters lie in two runs: п ends the first at 0xAF and р opens the second at 0xE0,
    // so one fixed offset from а would fail from р on. Ё and ё stand apart at 0xF0 and 0xF1.
    EXPECT_EQ(("АЯаопряЁё"_dt).view(), "\x80\x9F\xA0\xAE\xAF\xE0\xEF\xF0\xF1");
    EXPECT_EQ(("ЄєІіЇї"_dt).view(), "\xF4\xF5\xF6\xF7\xF8\xF9");
    EXPECT_EQ(("Esc 5-й"_dt).view(), "Esc 5-\xA9");
}

TEST(DisplayText, RoundTripsToUtf8)
{
    // Two characters of this text sharing one code would show up here, since one of them would
    // come back as the other.
    const std::string text = "  РАСШИФРОВКА ″Esc″ ё ± · ‚ ↑↓←→";
    EXPECT_EQ(DisplayCodesToUtf8(("  РАСШИФРОВКА ″Esc″ ё ± · ‚ ↑↓←→"_dt).view()), text);
}

TEST(DisplayText, AssignmentCutsToTheMaximumLength)
{
    DisplayText text;
    AssignCut(text, "abcdef", 4);
    EXPECT_EQ(text, "abcd");
    // With no limit given, the cut comes at 255 codes, so 45 of the 300 are dropped.
    AssignCut(text, std::string(300, 'x'));
    EXPECT_EQ(text.size(), 255u);
}

TEST(GlyphTable, OurOwnGlyphsHaveExactlyTheirRows)
{
    // Whole glyphs are compared, so a single changed row fails. A deliberate change to one of
    // these glyphs needs the same rows changed here.
    const std::map<int, Glyph> own = {
        {0xDF, {0x10, 0x10, 0x7C, 0x10, 0x10, 0x00, 0x7C, 0x00}}, {0xF2, {0x18, 0x3C, 0x7E, 0x18, 0x18, 0x18, 0x18, 0x18}},
        {0xF3, {0x18, 0x18, 0x18, 0x18, 0x18, 0x7E, 0x3C, 0x18}}, {0xFA, {0x00, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00}},
        {0xFB, {0x00, 0x00, 0x20, 0x60, 0xFF, 0x60, 0x20, 0x00}}, {0xFC, {0x00, 0x00, 0x04, 0x06, 0xFF, 0x06, 0x04, 0x00}},
        {0xFD, {0x28, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, {0xFE, {0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x18, 0x08}},
        {0xFF, {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
    };
    for (const auto& [code, rows] : own) EXPECT_EQ(UpperGlyph(code), rows) << std::hex << code;
}

TEST(GlyphTable, LettersFollowTheSetsStyle)
{
    EXPECT_EQ(UpperGlyph(0x80), (Glyph{0x1E, 0x22, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00}));  // А
    EXPECT_EQ(UpperGlyph(0x81), (Glyph{0x7C, 0x44, 0x40, 0x7C, 0x42, 0x42, 0x7C, 0x00}));  // Б
    EXPECT_EQ(UpperGlyph(0x9F), (Glyph{0x7E, 0x82, 0x82, 0x7E, 0x12, 0x62, 0xC2, 0x00}));  // Я
    EXPECT_EQ(UpperGlyph(0xA0), (Glyph{0x00, 0x00, 0x78, 0x04, 0x7C, 0x84, 0x7E, 0x00}));  // а
    EXPECT_EQ(UpperGlyph(0xE0), (Glyph{0x00, 0x00, 0x7C, 0x42, 0x42, 0x7C, 0x40, 0x00}));  // р
    EXPECT_EQ(UpperGlyph(0xF1), (Glyph{0x24, 0x00, 0x3C, 0x42, 0x7C, 0x40, 0x3E, 0x00}));  // ё
    // These two are not letters and use all eight rows, row 7 included, so the rules for letters
    // below do not cover them.
    EXPECT_EQ(UpperGlyph(0xB0), (Glyph{0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}));
    EXPECT_EQ(UpperGlyph(0xDB), (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Capitals leave row 7 empty (Щ alone has a descender there); small
    // letters leave rows 0 and 1 empty unless they have an ascender or a mark.
    for (int code = 0x80; code <= 0x9F; ++code) {
        // 0x99 is 0x80 + 25: Щ is the 26th letter when Ё is not counted.
        if (code != 0x99) {
            EXPECT_EQ(UpperGlyph(code)[7], 0) << std::hex << code;
        }
    }
    const std::set<int> smallWithMarks = {0xA1, 0xA9, 0xE4, 0xF1, 0xF7, 0xF9};  // б й ф ё і ї
    for (int code : {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,
                     0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
                     0xF1, 0xF5, 0xF7, 0xF9}) {
        const Glyph g = UpperGlyph(code);
        if (!smallWithMarks.contains(code)) {
            // Or-ing the two rows gives 0 only when both are empty, so one stray pixel in either
            // is caught.
            EXPECT_EQ(g[0] | g[1], 0) << std::hex << code;
        }
        // Asked of the marked letters too. An entirely empty glyph would pass the check above but
        // fails here.
        EXPECT_NE(g[2] | g[3] | g[4], 0) << std::hex << code;
    }
}

TEST(GlyphTable, EveryUpperCodeAndEveryPrintableAsciiCodeDrawsSomething)
{
    auto blank = [](const Glyph& g) { return g == Glyph{}; };
    // The range takes in 0xFF, which passes because its row 4 is 0x01 in the table of own glyphs
    // above.
    for (int code = 0x80; code <= 0xFF; ++code) EXPECT_FALSE(blank(UpperGlyph(code))) << std::hex << code;
    for (int code = 0x21; code <= 0x7E; ++code) EXPECT_FALSE(blank(LowerGlyph(code))) << std::hex << code;
    // The space is the one code here that must stay blank, which is why the loop above starts at
    // 0x21.
    EXPECT_TRUE(blank(LowerGlyph(' ')));
}

// Each alphabet and case is compared only within itself, because letters such as Latin A and
// Cyrillic А may rightly share a shape.
TEST(GlyphTable, NoTwoLettersOfOneAlphabetAndCaseAlike)
{
    auto expectDistinct = [](const char* what, const std::vector<Glyph>& glyphs) {
        // A set keeps equal glyphs once, so a size below the vector's means at least two look the
        // same. The failure names the group, not the pair.
        std::set<Glyph> seen(glyphs.begin(), glyphs.end());
        EXPECT_EQ(seen.size(), glyphs.size()) << what;
    };
    std::vector<Glyph> cyrillicCapitals, cyrillicSmall, latinCapitals, latinSmall, digits;
    for (int c = 0x80; c <= 0x9F; ++c) cyrillicCapitals.push_back(UpperGlyph(c));
    // Ё, Є, І and Ї have codes outside the run 0x80-0x9F and are added by hand; their small forms
    // follow below in the same way.
    for (int c : {0xF0, 0xF4, 0xF6, 0xF8}) cyrillicCapitals.push_back(UpperGlyph(c));
    for (int c = 0xA0; c <= 0xAF; ++c) cyrillicSmall.push_back(UpperGlyph(c));
    for (int c = 0xE0; c <= 0xEF; ++c) cyrillicSmall.push_back(UpperGlyph(c));
    for (int c : {0xF1, 0xF5, 0xF7, 0xF9}) cyrillicSmall.push_back(UpperGlyph(c));
    for (int c = 'A'; c <= 'Z'; ++c) latinCapitals.push_back(LowerGlyph(c));
    for (int c = 'a'; c <= 'z'; ++c) latinSmall.push_back(LowerGlyph(c));
    for (int c = '0'; c <= '9'; ++c) digits.push_back(LowerGlyph(c));
    expectDistinct("Cyrillic capitals", cyrillicCapitals);
    expectDistinct("Cyrillic small letters", cyrillicSmall);
    expectDistinct("Latin capitals", latinCapitals);
    expectDistinct("Latin small letters", latinSmall);
    expectDistinct("digits", digits);
}

// Gives each test a 128x16 picture, room for 16 cells of 8x8 in a row. The current host, the
// graphics state and the font hook are shared by the whole process, so they are reset before each
// test.
class TextOnScreen : public ::testing::Test {
protected:
    HeadlessHost host{{}, {128, 16}};
    void SetUp() override
    {
        SetCurrentHost(&host);
        ResetGraphics();
        ResetUpperFontHook();
    }
    void TearDown() override
    {
        ResetGraphics();
        // The host is a member of the fixture and dies with it, so the shared pointer to it must
        // be cleared here.
        SetCurrentHost(nullptr);
    }
    // Draws the codes at the top left corner and returns the picture by value, so a test can hold
    // one result while it draws the next.
    Framebuffer Draw(std::string_view codes, bool withTable)
    {
        // Both words of the vector are cleared first, so a picture without the table cannot pick
        // up a pointer left by an earlier call.
        WriteVectorWord(kUpperGlyphVectorAddress, 0);
        WriteVectorWord(kUpperGlyphVectorAddress + 2, 0);
        if (withTable) HookUpperFont(kInstallUpperFont);
        // The driver takes the glyph table from the vector as it stands at registration, so the
        // hook has to be installed before this call.
        RegisterBGIdriver();
        std::int16_t driver = kDetectDriver, mode = 0;
        InitGraph(driver, mode, "");
        OutTextXY(0, 0, codes);
        if (withTable) HookUpperFont(kRestoreUpperFont);
        return ScreenFramebuffer();
    }
};

TEST_F(TextOnScreen, AsciiTextDrawsTheSameWithAndWithoutTheTable)
{
    const Framebuffer with = Draw("Esc 5-1 (x)", true);
    const Framebuffer without = Draw("Esc 5-1 (x)", false);
    EXPECT_EQ(with.pixels, without.pixels);
    // Two blank pictures would be equal as well; this shows that text was really drawn.
    EXPECT_NE(std::count(with.pixels.begin(), with.pixels.end(), 15), 0);
}

TEST_F(TextOnScreen, QuotedKeyNameHasTicksOnEitherSide)
{
    const Framebuffer f = Draw("″Esc″"_dt, true);
    // The text has five codes, so the opening mark is in cell 0 and the closing one in cell 4.
    for (int cell : {0, 4}) {
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                // Bit 7 is the leftmost pixel. 0x28 has bits 5 and 3 set, so columns 2 and 4 are
                // lit, and only in rows 0 and 1.
                const bool set = (0x28 >> (7 - c) & 1) && r < 2;
                EXPECT_EQ(f.At(cell * 8 + c, r), set ? 15 : 0) << cell << " " << c << "," << r;
            }
        }
    }
    // E is the second code, so its cell starts at x = 8. Matching it against an E drawn alone
    // shows that the mark before it advances exactly one cell and spills nothing into the next.
    const Framebuffer e = Draw("E", true);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) EXPECT_EQ(f.At(8 + c, r), e.At(c, r));
    }
}

TEST(UpperFontHook, InstallAndRestoreStoreOffsetThenSegmentWithInterruptsOff)
{
    const FarPointer before{0xFA6E, 0xF000};
    WriteVectorWord(kUpperGlyphVectorAddress, before.offset);
    WriteVectorWord(kUpperGlyphVectorAddress + 2, before.segment);
    ResetUpperFontHook();
    // The two writes above are logged as well. Forgetting them leaves only the hook's own stores:
    // two for the install and two for the restore.
    ForgetVectorStores();
    HookUpperFont(kInstallUpperFont);
    EXPECT_EQ(ReadUpperGlyphVector(), kGlyphTableAddress);
    // The far address put into the vector must lead to the same bytes that the glyph tests read
    // directly.
    EXPECT_EQ(ResolveFarPointer(kGlyphTableAddress), kUpperGlyphTable.data());
    HookUpperFont(kRestoreUpperFont);
    EXPECT_EQ(ReadUpperGlyphVector(), before);
    const auto& stores = VectorStores();
    ASSERT_EQ(stores.size(), 4u);
    // Vector 0x1F lies at 4 * 0x1F = 0x7C, with its offset word first and its segment word at
    // 0x7E.
    const std::array<std::uint16_t, 4> addresses = {0x7C, 0x7E, 0x7C, 0x7E};
    const std::array<std::uint16_t, 4> values = {kGlyphTableAddress.offset, kGlyphTableAddress.segment, before.offset,
                                                 before.segment};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stores[i].linearAddress, addresses[i]);
        EXPECT_EQ(stores[i].value, values[i]);
        // Between the two stores the vector pairs a new offset with an old segment. With
        // interrupts off, no interrupt handler can run and use that mixed pointer.
        EXPECT_FALSE(stores[i].interruptsEnabled);
    }
    EXPECT_TRUE(InterruptsEnabled());
}

}  // namespace
