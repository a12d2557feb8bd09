// The desktop host's pure parts: key translation, the speaker synth and
// where the picture goes in the window. No display or audio device needed.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/draw_rect.h"
#include "platform/sdl/key_translation.h"
#include "platform/speaker_synth.h"

namespace {

// Fills in only the key code and the modifier state, so the cases built on it show what
// TranslateEvent does with those two fields.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event TextInput(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The copy stops one byte short of the fixed array to leave room for the closing zero; longer
    // text would be cut, so keep the test strings short.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

// Translates one event into a fresh queue, so nothing carries over between calls. It also expects
// HostAction::None: an event that asks the host for something fails here even when its bytes are
// right.
std::vector<std::uint8_t> BytesOf(const SDL_Event& event)
{
    std::deque<std::uint8_t> bytes;
    EXPECT_EQ(TranslateEvent(event, bytes), HostAction::None);
    return {bytes.begin(), bytes.end()};
}

// `name` is printed when a case fails. Empty `bytes` is an expectation too: the key press must add
// nothing to the queue.
struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    Uint16 mod;
    std::vector<std::uint8_t> bytes;
};

class KeyDownTranslation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDownTranslation, GivesThePcByteStream)
{
    EXPECT_EQ(BytesOf(KeyDown(GetParam().sym, GetParam().mod)), GetParam().bytes) << GetParam().name;
}

// Keys without an ASCII code give two bytes, 0 and then the scan code, so Up is {0, 72}. Printable
// keys must give nothing on key down, because SDL sends their character in a separate text event
// and it would otherwise arrive twice. The keypad depends on num lock: keypad 8 is Up without it
// and silent with it, while the real arrow ignores num lock.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTranslation,
    ::testing::Values(KeyCase{"up", SDLK_UP, KMOD_NONE, {0, 72}}, KeyCase{"left", SDLK_LEFT, KMOD_NONE, {0, 75}},
                      KeyCase{"right", SDLK_RIGHT, KMOD_NONE, {0, 77}}, KeyCase{"down", SDLK_DOWN, KMOD_NONE, {0, 80}},
                      KeyCase{"delete", SDLK_DELETE, KMOD_NONE, {0, 83}},
                      KeyCase{"arrow with num lock", SDLK_UP, KMOD_NUM, {0, 72}},
                      KeyCase{"keypad 8", SDLK_KP_8, KMOD_NONE, {0, 72}}, KeyCase{"keypad 4", SDLK_KP_4, KMOD_NONE, {0, 75}},
                      KeyCase{"keypad 6", SDLK_KP_6, KMOD_NONE, {0, 77}}, KeyCase{"keypad 2", SDLK_KP_2, KMOD_NONE, {0, 80}},
                      KeyCase{"keypad del", SDLK_KP_PERIOD, KMOD_NONE, {0, 83}},
                      KeyCase{"keypad 8 with num lock types through text", SDLK_KP_8, KMOD_NUM, {}},
                      KeyCase{"escape", SDLK_ESCAPE, KMOD_NONE, {27}}, KeyCase{"return", SDLK_RETURN, KMOD_NONE, {13}},
                      KeyCase{"keypad enter", SDLK_KP_ENTER, KMOD_NONE, {13}},
                      KeyCase{"backspace", SDLK_BACKSPACE, KMOD_NONE, {8}}, KeyCase{"tab", SDLK_TAB, KMOD_NONE, {9}},
                      KeyCase{"space comes from text input", SDLK_SPACE, KMOD_NONE, {}},
                      KeyCase{"a letter comes from text input", SDLK_p, KMOD_SHIFT, {}},
                      KeyCase{"a lone shift", SDLK_LSHIFT, KMOD_NONE, {}}));

// A single event may carry several characters, and their codes keep the order of the text. The
// Cyrillic letter is two UTF-8 bytes, both above 127, and neither may reach the queue.
TEST(TextInputTranslation, PrintableAsciiGivesItsCodes)
{
    EXPECT_EQ(BytesOf(TextInput(" ")), (std::vector<std::uint8_t>{32}));
    EXPECT_EQ(BytesOf(TextInput("P")), (std::vector<std::uint8_t>{80}));
    EXPECT_EQ(BytesOf(TextInput("Hk~")), (std::vector<std::uint8_t>{72, 107, 126}));
    EXPECT_EQ(BytesOf(TextInput("ж")), (std::vector<std::uint8_t>{}));  // not ASCII: no code
}

TEST(WindowEvents, CloseFullscreenAndRepaint)
{
    // One queue serves all four events, so the check at the end proves that none of them left a
    // byte behind.
    std::deque<std::uint8_t> bytes;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(TranslateEvent(quit, bytes), HostAction::Close);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(TranslateEvent(close, bytes), HostAction::Close);
    // The copy keeps the type SDL_WINDOWEVENT; only the window event inside it changes, so the
    // different action must come from that inner field.
    SDL_Event exposed = close;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    EXPECT_EQ(TranslateEvent(exposed, bytes), HostAction::Repaint);
    EXPECT_EQ(TranslateEvent(KeyDown(SDLK_RETURN, KMOD_LALT), bytes), HostAction::ToggleFullscreen);
    EXPECT_TRUE(bytes.empty());  // Alt+Enter is no Enter
}

// Lengths of the runs of non-silent samples, and the samples of one period.
struct Segment {
    std::size_t start, length;
};
// Any zero sample ends a run, which suits a square wave because it swings between plus and minus
// the amplitude without resting at zero. Samples 0, 5, 5, 0, 5 give the segments {1, 2} and {4,
// 1}.
std::vector<Segment> ToneSegments(const std::vector<std::int16_t>& samples)
{
    std::vector<Segment> segments;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) continue;
        // A sample extends the last segment only if it directly follows it. A new segment starts
        // with length 0 because the increment below counts its first sample.
        if (segments.empty() || segments.back().start + segments.back().length != i) segments.push_back({i, 0});
        ++segments.back().length;
    }
    return segments;
}

// Schedule takes a position in samples and a frequency in Hz, with 0 for silence. At 48 samples a
// millisecond, a 1000 Hz period is 48 samples, so this tone is one period: 24 samples high, then
// 24 low.
TEST(SpeakerSynth, OneMillisecondToneIsExactly48SamplesOfSquareWave)
{
    SpeakerSynth synth;
    synth.Schedule(100, 1000);
    synth.Schedule(148, 0);
    // 400 is no multiple of 7, so the last buffer holds a single sample, and several buffer edges
    // fall inside the tone.
    std::vector<std::int16_t> out(400);
    // Rendered in small uneven buffers: the length does not depend on them.
    for (std::size_t at = 0; at < out.size(); at += 7) synth.Render(&out[at], std::min<std::size_t>(7, out.size() - at));
    const auto segments = ToneSegments(out);
    // An ASSERT, since the lines below index the segments and must not run with none found.
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].start, 100u);
    EXPECT_EQ(segments[0].length, 48u);
    for (std::size_t i = 100; i < 124; ++i) EXPECT_EQ(out[i], SpeakerSynth::kAmplitude);  // half a period high
    for (std::size_t i = 124; i < 148; ++i) EXPECT_EQ(out[i], -SpeakerSynth::kAmplitude);
    EXPECT_TRUE(synth.Idle());
}

// At 5000 Hz a period is 9.6 samples, not a whole number. Rounding each period to 10 samples would
// give only 240 periods in 2400 samples, so the edge count catches a pitch that drifts.
TEST(SpeakerSynth, FiftyMillisecondToneIs2400SamplesAtItsFrequency)
{
    SpeakerSynth synth;
    synth.Schedule(10, 5000);
    synth.Schedule(10 + 2400, 0);
    std::vector<std::int16_t> out(3000);
    synth.Render(out.data(), out.size());
    const auto segments = ToneSegments(out);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].length, 2400u);
    int risingEdges = 0;
    // The tone fills samples 10 to 2409. Starting at 11 keeps both samples of each compared pair
    // inside it, so the step out of silence is not counted.
    for (std::size_t i = 11; i < 2410; ++i) risingEdges += out[i - 1] < 0 && out[i] > 0;
    EXPECT_EQ(risingEdges, 249);  // 250 periods in 50 ms, the first edge is the start
}

// With 500 samples already played, the event for 100 comes 400 late. The later events must move by
// the same 400: the end at 148 goes to 548, and the second tone from 200 to 600. In the second
// buffer, which begins at 500, those are indexes 48 and 100.
TEST(SpeakerSynth, LateEventsKeepEveryToneItsLength)
{
    SpeakerSynth synth;
    std::vector<std::int16_t> out(1000);
    synth.Render(out.data(), 500);      // the device ran ahead of the schedule
    synth.Schedule(100, 1000);          // already in the past
    synth.Schedule(148, 0);
    synth.Schedule(200, 500);
    synth.Schedule(200 + 96, 0);
    synth.Render(out.data(), out.size());
    const auto segments = ToneSegments(out);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].start, 0u);
    EXPECT_EQ(segments[0].length, 48u);
    EXPECT_EQ(segments[1].start, 100u);  // the gap between them is kept too
    EXPECT_EQ(segments[1].length, 96u);
}

// The tighter side sets the size and the rest is split evenly. For 1920x1080 the height allows a
// width of 1440, leaving 480, or 240 on each side; for 800x1000 the width allows a height of 600,
// leaving 200 above and below.
TEST(DrawRect, LargestFourByThreeRectangleCentred)
{
    EXPECT_EQ(FitPicture(640, 480), (DrawRect{0, 0, 640, 480}));
    EXPECT_EQ(FitPicture(1280, 960), (DrawRect{0, 0, 1280, 960}));
    EXPECT_EQ(FitPicture(1920, 1080), (DrawRect{240, 0, 1440, 1080}));
    EXPECT_EQ(FitPicture(800, 1000), (DrawRect{0, 200, 800, 600}));
    // A window without width gives an empty rectangle at the origin, not one centred at half the
    // height.
    EXPECT_EQ(FitPicture(0, 480), (DrawRect{0, 0, 0, 0}));
}

}  // namespace
