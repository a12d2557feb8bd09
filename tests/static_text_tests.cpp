// The texts of the start screen (title, credit line, key help, legend) read
// back from the frame cell by cell: every 8x8 cell must hold exactly the
// glyph of the code the text has there, in the text's colour. The expected
// texts are written out here as the user reads them, in UTF-8, and turned
// into display codes by this file's own table, not by the program's.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "font/glyph_table.h"
#include "pc/rom_font.h"
#include "test_support.h"

namespace {

// UTF-8 to display codes: ASCII as it is, Cyrillic at its code page 866
// place, and the eight glyphs of our own.
std::vector<std::uint8_t> DisplayCodes(std::string_view utf8)
{
    std::vector<std::uint8_t> codes;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            codes.push_back(lead);
            ++i;
            continue;
        }
        char32_t c = 0;
        int length = 0;
        if ((lead & 0xE0) == 0xC0) c = lead & 0x1F, length = 2;
        else if ((lead & 0xF0) == 0xE0) c = lead & 0x0F, length = 3;
        else ADD_FAILURE() << "unexpected UTF-8 in " << utf8;
        for (int k = 1; k < length; ++k) c = c << 6 | (static_cast<std::uint8_t>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (c >= U'А' && c <= U'Я') codes.push_back(static_cast<std::uint8_t>(0x80 + (c - U'А')));
        else if (c >= U'а' && c <= U'п') codes.push_back(static_cast<std::uint8_t>(0xA0 + (c - U'а')));
        else if (c >= U'р' && c <= U'я') codes.push_back(static_cast<std::uint8_t>(0xE0 + (c - U'р')));
        else if (c == U'Ё') codes.push_back(0xF0);
        else if (c == U'ё') codes.push_back(0xF1);
        else if (c == U'″') codes.push_back(0xFD);
        else if (c == U'‚') codes.push_back(0xFE);
        else if (c == U'↑') codes.push_back(0xF2);
        else if (c == U'↓') codes.push_back(0xF3);
        else if (c == U'←') codes.push_back(0xFB);
        else if (c == U'→') codes.push_back(0xFC);
        else if (c == U'±') codes.push_back(0xDF);
        else if (c == U'·') codes.push_back(0xFA);
        else ADD_FAILURE() << "no display code for U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    return codes;
}

std::uint8_t GlyphRow(std::uint8_t code, int row)
{
    return code < 0x80 ? kRomFontLowerHalf[code * 8 + row] : kUpperGlyphTable[(code - 0x80) * 8 + row];
}

// Empty when the cells from (x, y) hold exactly the glyphs of `text` in
// `colour`; otherwise the first cell that does not. The first
// `coveredColumns` columns of the first cell are not looked at (a swatch's
// outline runs there). With `blankAfter`, the cell after the text must hold
// nothing in that colour, so a longer text is caught too.
std::string TextProblem(const Framebuffer& frame, int x, int y, std::uint8_t colour, std::string_view text,
                        int coveredColumns = 0, bool blankAfter = true)
{
    std::vector<std::uint8_t> codes = DisplayCodes(text);
    if (blankAfter) codes.push_back(' ');
    for (std::size_t i = 0; i < codes.size(); ++i) {
        for (int row = 0; row < 8; ++row) {
            for (int column = i == 0 ? coveredColumns : 0; column < 8; ++column) {
                const int px = x + static_cast<int>(i) * 8 + column, py = y + row;
                const bool want = (GlyphRow(codes[i], row) >> (7 - column)) & 1;
                const bool got = frame.At(px, py) == colour;
                if (want != got) {
                    std::string problem = "\"";
                    problem += text;
                    problem += "\": ";
                    if (blankAfter && i + 1 == codes.size()) problem += "the cell after the text";
                    else problem += "cell " + std::to_string(i) + " (code " + std::to_string(codes[i]) + ")";
                    problem += ", pixel (" + std::to_string(px) + ", " + std::to_string(py) + ") is ";
                    problem += got ? "" : "not ";
                    problem += "in colour " + std::to_string(colour);
                    return problem;
                }
            }
        }
    }
    return "";
}

struct ScreenCase {
    ScreenMode mode;
    int unitY;
    int panelInteriorTop;  // panelTop + 2: the help texts' viewport
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.mode.width << "x" << c.mode.height; }

class StaticTexts : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override
    {
        ProgramRun run = RunProgramWith({}, GetParam().mode);
        frame = run.host.framesAtKeyWaits.front().frame;
    }
    Framebuffer frame;
};

TEST_P(StaticTexts, TitleAndCreditLine)
{
    const int unitY = GetParam().unitY;
    EXPECT_EQ(TextProblem(frame, 128, unitY, 15, "  РАСШИФРОВКА ЦВЕТОВОЙ МАРКИРОВКИ РЕЗИСТОРОВ "), "");
    EXPECT_EQ(TextProblem(frame, 128, 3 * unitY, 11, "  Программа для 4- и 5-полосных кодов"), "");
}

TEST_P(StaticTexts, KeyHelpLines)
{
    struct Line {
        int rows;
        const char* text;
    };
    const Line lines[] = {
        {1, "         К Л А В И Ш И"},
        {4, " ″Esc″   - Выход из программы"},
        {6, " ″↑″‚″↓″ - Выбрать цвет"},
        {8, " ″←″‚″→″ - Выбрать метку"},
        {10, " ″Space″ - Зафиксировать цвет"},
        {12, " ″Enter″ - Расшифровка"},
        {14, " ″Del″   - Очистить метку"},
        {16, "   ( ТОЛЬКО ДЛЯ 5-й МЕТКИ )"},
    };
    for (const Line& line : lines) {
        EXPECT_EQ(TextProblem(frame, 386, GetParam().panelInteriorTop + line.rows * GetParam().unitY, 15, line.text), "");
    }
}

TEST_P(StaticTexts, LegendTexts)
{
    const char* const names[] = {" Серебристый", "  Золотистый", " ···· Чёрный", "  Коричневый",
                                 " ··· Красный", " · Оранжевый", " ···· Жёлтый", " ··· Зелёный",
                                 " ··· Голубой", "  Фиолетовый", " ····· Серый", " ····· Белый"};
    const int unitY = GetParam().unitY;
    for (int colour = 1; colour <= 12; ++colour) {
        // Each text starts on its swatch's right outline, at the swatch's top;
        // the cursor's stroke starts right after colour 1's text.
        EXPECT_EQ(TextProblem(frame, 48, (23 + 2 * colour) * unitY, 15, names[colour - 1], 1, colour != 1), "");
    }
    EXPECT_EQ(TextProblem(frame, 48, 50 * unitY + 2, 15, " -МЕТКА ОТСУТСТВУЕТ ", 1), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, StaticTexts,
                         ::testing::Values(ScreenCase{{640, 480}, 9, 294}, ScreenCase{{640, 350}, 6, 197}));

// The checker itself finds a wrong letter and a missing one.
TEST(StaticTextsChecker, CatchesAWrongLetterAndAShorterText)
{
    ProgramRun run = RunProgramWith({});
    const Framebuffer& frame = run.host.framesAtKeyWaits.front().frame;
    EXPECT_NE(TextProblem(frame, 128, 9, 15, "  РАСШИФРОВКА ЦВЕТОВОЙ МАРКИРОВКИ РЕЗИСТОРАВ "), "");
    EXPECT_NE(TextProblem(frame, 128, 9, 15, "  РАСШИФРОВКА ЦВЕТОВОЙ МАРКИРОВКИ РЕЗИСТОР"), "");
    EXPECT_NE(TextProblem(frame, 48, 225, 15, " Серебрястый", 1, false), "");
}

}  // namespace
