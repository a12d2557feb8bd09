// What a screen reader hears while the user works the editor: the real
// program on the headless host, narrated from the keys, tones and boxes the
// host sees, as the web host narrates it.
#include <gtest/gtest.h>

#include <algorithm>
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
    // Where the bytes of one tap end, when the keys come as taps: the web
    // host says one sentence a tap, when no byte of it is left.
    std::vector<std::size_t> tapEnds;
    std::size_t taken = 0;

    std::uint8_t ReadKeyByte() override
    {
        const bool byTaps = !tapEnds.empty();
        const bool waiting = byTaps && std::find(tapEnds.begin(), tapEnds.end(), taken) == tapEnds.end();
        if (std::string said = byTaps ? narrator.Settled(waiting) : narrator.AtKeyWait(); !said.empty()) heard.push_back(said);
        ++taken;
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

// The keys of each tap in turn, as the page's controls give them.
std::vector<std::string> HeardByTaps(const std::vector<const char*>& taps)
{
    ResetProgramState();
    KeyBytes keys;
    std::vector<std::size_t> ends{0};
    for (const char* tap : taps) {
        keys = keys + Keys(tap);
        ends.push_back(keys.size());
    }
    NarratedHost host(keys);
    host.tapEnds = ends;
    RunProgram(host);
    return host.heard;
}

using Lines = std::vector<std::string>;

// One sentence a tap: the moves on the way give way to what the tap did and
// where the cursor ended.
TEST(EditorNarrator, OneSentenceATap)
{
    EXPECT_EQ(HeardByTaps({"DDDDDDS R", "DDDS R", "UUUUUS R", "UUUS R"}),
              (Lines{"Метка 1 закрашена: Жёлтый. Метка 2: пусто", "Метка 2 закрашена: Фиолетовый. Метка 3: пусто",
                     "Метка 3 закрашена: Красный. Метка 4: пусто", "Метка 4 закрашена: Золотистый. Метка 5: пусто"}));
    // A refused paint, then a band chosen the long way: each tap one sentence.
    EXPECT_EQ(HeardByTaps({"RR", "DDDDS", "LL"}),
              (Lines{"Метка 3: пусто", "Метку 3 пока нельзя закрасить: сначала метка 1", "Метка 1: пусто"}));
    // A box closed by a tap that also stands for more keys.
    EXPECT_EQ(HeardByTaps({"E", "E DS R"}), (Lines{"box:   ОШИБКА ! ", "Сообщение закрыто. Метка 1 закрашена: Золотистый. Метка 2: пусто"}));
    // Keys typed ahead of the program: what they did before the box is not
    // said after it, where it would replace the box's text.
    EXPECT_EQ(HeardByTaps({"DDDDS R E"}), (Lines{"box:   ОШИБКА ! "}));
}

TEST(EditorNarrator, MovesNameTheBandWithItsColourOrTheColourChosen)
{
    EXPECT_EQ(Heard(Keys("D")), Lines{"Цвет: Золотистый"});
    // A band is told by what it shows, never by the legend's cursor.
    EXPECT_EQ(Heard(Keys("DDR")), (Lines{"Цвет: Золотистый", "Цвет: Чёрный", "Метка 2: пусто"}));
    EXPECT_EQ(Heard(Keys("DDDDS R L")), (Lines{"Цвет: Золотистый", "Цвет: Чёрный", "Цвет: Коричневый", "Цвет: Красный",
                                              "Метка 1 закрашена: Красный", "Метка 2: пусто", "Метка 1: Красный"}));
    // Both ways round the ends: band 5 from band 1, white from silver.
    EXPECT_EQ(Heard(Keys("LU")), (Lines{"Метка 5: пусто", "Цвет: Белый"}));
    // A capital P alone is ↓ to the editor.
    EXPECT_EQ(Heard(KeyBytes{'P'}), Lines{"Цвет: Золотистый"});
}

TEST(EditorNarrator, PaintsAndRefusalsAreTold)
{
    EXPECT_EQ(Heard(Keys("DDDDS")), (Lines{"Цвет: Золотистый", "Цвет: Чёрный", "Цвет: Коричневый", "Цвет: Красный",
                                           "Метка 1 закрашена: Красный"}));
    EXPECT_EQ(Heard(Keys("RRS")), (Lines{"Метка 2: пусто", "Метка 3: пусто",
                                         "Метку 3 пока нельзя закрасить: сначала метка 1"}));
    EXPECT_EQ(Heard(Keys("X")), Lines{"Очистить можно только закрашенную метку 5"});
}

TEST(EditorNarrator, ClearingBandFiveTellsWhereTheCursorWent)
{
    // Five bands painted leave the cursor on band 1; ← takes it to band 5.
    const Lines heard = Heard(PaintCode({kYellow, kViolet, kBlack, kBrown, kBrown}) + Keys("L X X"));
    ASSERT_GE(heard.size(), 5u);
    EXPECT_EQ(Lines(heard.end() - 5, heard.end()),
              (Lines{"Метка 5 закрашена: Коричневый", "Метка 1: Жёлтый", "Метка 5: Коричневый",
                     "Метка 5 очищена. Метка 4: Коричневый", "Очистить можно только закрашенную метку 5"}));
}

TEST(EditorNarrator, BoxesSpeakForThemselvesAndTheClosingKeyIsNoMove)
{
    // Gold, silver, red, black: three error boxes. Of each ↓ a box takes one
    // byte: the first ↓ closes box 1 with its zero byte and box 2 with its
    // scan code, the second closes box 3 and moves the cursor (band 5, from
    // black), the third moves it again.
    const Lines heard = Heard(Keys("DSR USR DDDDSR UUSR E D D D"));
    ASSERT_GE(heard.size(), 6u);
    EXPECT_EQ(Lines(heard.end() - 6, heard.end()),
              (Lines{"box:    ОШИБКА", "box:    ОШИБКА", "box:    ОШИБКА", "Сообщение закрыто",
                     "Цвет: Коричневый", "Цвет: Красный"}));
    // Enter's result box, closed by Space: Space paints nothing and is not
    // told as a refusal, only as the box closing.
    const Lines result = Heard(PaintCode({kYellow, kViolet, kRed, kGold}) + Keys("E S D"));
    ASSERT_GE(result.size(), 3u);
    EXPECT_EQ(Lines(result.end() - 3, result.end()), (Lines{"box:   НОМИНАЛ", "Сообщение закрыто", "Цвет: Чёрный"}));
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
