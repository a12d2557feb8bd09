// What a screen reader hears while the user works the editor: the real
// program on the headless host, narrated from the keys, tones and boxes the
// host sees, as the web host narrates it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/editor_narrator.h"
#include "shell/main_routine.h"
#include "test_support.h"

namespace {

// The headless host with a narrator beside it, as the web host has one: the
// sentences said and the boxes shown, in order ("box: ..." for a box).
class NarratedHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    std::vector<std::string> heard;
    EditorNarrator narrator;

    std::uint8_t ReadKeyByte() override
    {
        if (std::string said = narrator.AtKeyWait(); !said.empty()) heard.push_back(said);
        const std::uint8_t byte = HeadlessHost::ReadKeyByte();
        narrator.KeyTaken(byte);
        return byte;
    }
    void ToneOn(std::uint16_t frequencyHz) override
    {
        narrator.ToneOn(frequencyHz);
        HeadlessHost::ToneOn(frequencyHz);
    }
    void ToneLength(std::uint32_t lengthMs) override
    {
        narrator.ToneLength(lengthMs);
        HeadlessHost::ToneLength(lengthMs);
    }
    void Announce(std::string_view utf8Text) override
    {
        narrator.BoxShown();
        const std::string text(utf8Text);
        heard.push_back("box: " + text.substr(0, text.find('\n')));
    }
};

std::vector<std::string> Heard(const KeyBytes& keys)
{
    ResetProgramState();
    NarratedHost host(keys);
    RunProgram(host);
    return host.heard;
}

using Lines = std::vector<std::string>;

TEST(EditorNarrator, MovesNameTheBandAndTheColourUnderTheCursor)
{
    EXPECT_EQ(Heard(Keys("D")), Lines{"Метка 1: Золотистый"});
    EXPECT_EQ(Heard(Keys("DDR")), (Lines{"Метка 1: Золотистый", "Метка 1: Чёрный", "Метка 2: Чёрный"}));
    // Both ways round the ends: band 5 from band 1, white from silver.
    EXPECT_EQ(Heard(Keys("LU")), (Lines{"Метка 5: Серебристый", "Метка 5: Белый"}));
    // A capital P alone is ↓ to the editor.
    EXPECT_EQ(Heard(KeyBytes{'P'}), Lines{"Метка 1: Золотистый"});
}

TEST(EditorNarrator, PaintsAndRefusalsAreTold)
{
    EXPECT_EQ(Heard(Keys("DDDDS")), (Lines{"Метка 1: Золотистый", "Метка 1: Чёрный", "Метка 1: Коричневый",
                                           "Метка 1: Красный", "Метка 1 закрашена: Красный"}));
    EXPECT_EQ(Heard(Keys("RRS")), (Lines{"Метка 2: Серебристый", "Метка 3: Серебристый",
                                         "Метку 3 пока нельзя закрасить: сначала метка 1"}));
    EXPECT_EQ(Heard(Keys("X")), Lines{"Очистить можно только закрашенную метку 5"});
}

TEST(EditorNarrator, ClearingBandFiveTellsWhereTheCursorWent)
{
    // Five bands painted leave the cursor on band 1; ← takes it to band 5.
    const Lines heard = Heard(PaintCode({kYellow, kViolet, kBlack, kBrown, kBrown}) + Keys("L X X"));
    ASSERT_GE(heard.size(), 5u);
    EXPECT_EQ(Lines(heard.end() - 5, heard.end()),
              (Lines{"Метка 5 закрашена: Коричневый", "Метка 1: Коричневый", "Метка 5: Коричневый",
                     "Метка 5 очищена. Метка 4: Коричневый", "Очистить можно только закрашенную метку 5"}));
}

TEST(EditorNarrator, BoxesSpeakForThemselvesAndTheClosingKeyIsNoMove)
{
    // Gold, silver, red, black: three error boxes. Of each ↓ a box takes one
    // byte: the first ↓ closes box 1 with its zero byte and box 2 with its
    // scan code, the second closes box 3 and moves the cursor (band 5, from
    // black), the third moves it again.
    const Lines heard = Heard(Keys("DSR USR DDDDSR UUSR E D D D"));
    ASSERT_GE(heard.size(), 5u);
    EXPECT_EQ(Lines(heard.end() - 5, heard.end()),
              (Lines{"box:    ОШИБКА", "box:    ОШИБКА", "box:    ОШИБКА", "Метка 5: Коричневый", "Метка 5: Красный"}));
    // Enter's result box, closed by Space: the box is the last thing heard,
    // Space paints nothing and is not told as a refusal.
    const Lines result = Heard(PaintCode({kYellow, kViolet, kRed, kGold}) + Keys("E S"));
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result.back(), "box:   НОМИНАЛ");
}

TEST(EditorNarrator, HelpPanelAndLegendAsText)
{
    const std::vector<std::string> help = HelpPanelText();
    ASSERT_EQ(help.size(), 8u);
    EXPECT_EQ(help[0], "К Л А В И Ш И");
    EXPECT_EQ(help[1], "″Esc″   - Выход из программы");
    EXPECT_EQ(help[4], "″Space″ - Зафиксировать цвет");
    const char* names[] = {"", "Серебристый", "Золотистый", "Чёрный", "Коричневый", "Красный", "Оранжевый",
                           "Жёлтый", "Зелёный", "Голубой", "Фиолетовый", "Серый", "Белый"};
    for (int colour = 1; colour <= 12; ++colour) EXPECT_EQ(ColourName(colour), names[colour]);
}

}  // namespace
