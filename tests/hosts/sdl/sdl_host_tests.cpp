// The desktop host's key translation: SDL's events into the PC byte stream
// and the host's own actions. No display needed.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/sdl/key_translation.h"

namespace {

// Builds a key press by hand. The event starts zeroed, so a field not set here reads as 0. Callers
// that leave out the timestamp all press at 0 ms, so tests about repeats have to pass their own
// times.
SDL_Event KeyDown(SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false, Uint32 timestampMs = 0)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.timestamp = timestampMs;
    event.key.keysym.scancode = scancode;
    // The keycode follows SDL's current layout and ignores the modifiers: P with Shift still
    // carries the keycode of a plain p.
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// Empties the queue as it reads, so a second call returns only what was queued since the first.
std::vector<std::uint8_t> Drain(KeyQueue& keys)
{
    std::vector<std::uint8_t> bytes;
    while (keys.Ready()) bytes.push_back(keys.Pop());
    return bytes;
}

std::vector<std::uint8_t> BytesOf(const SDL_Event& event)
{
    // A new queue for each call: no bytes from an earlier key can wait in it and affect how this
    // one is taken.
    KeyQueue keys;
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
    // can't be used in a function that returns one.
    EXPECT_EQ(TranslateEvent(event, keys), HostAction::None);
    return Drain(keys);
}

struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    Uint16 mod;
    // The whole expected output: one byte for a character, 0 and then a code for an extended key
    // (up is 0, 72), empty when the press must queue nothing.
    std::vector<std::uint8_t> bytes;
};

class KeyDownTranslation : public ::testing::TestWithParam<KeyCase> {};

// SDL's key presses reach the PC table by their physical keys, with SDL's
// modifier state; the table itself is tested on its own.
TEST_P(KeyDownTranslation, GivesThePcByteStream)
{
    EXPECT_EQ(BytesOf(KeyDown(GetParam().scancode, GetParam().mod)), GetParam().bytes) << GetParam().name;
}

// Several rows work as pairs. Num Lock turns keypad 8 from 0, 72 into '8' but leaves the arrow at
// 0, 72; Shift and Caps Lock each give 'P' on their own.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTranslation,
    ::testing::Values(KeyCase{"up", SDL_SCANCODE_UP, KMOD_NONE, {0, 72}},
                      KeyCase{"delete", SDL_SCANCODE_DELETE, KMOD_NONE, {0, 83}},
                      KeyCase{"arrow with num lock", SDL_SCANCODE_UP, KMOD_NUM, {0, 72}},
                      KeyCase{"keypad 8", SDL_SCANCODE_KP_8, KMOD_NONE, {0, 72}},
                      KeyCase{"keypad 8 with num lock", SDL_SCANCODE_KP_8, KMOD_NUM, {'8'}},
                      KeyCase{"keypad del", SDL_SCANCODE_KP_PERIOD, KMOD_NONE, {0, 83}},
                      KeyCase{"escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, {27}},
                      KeyCase{"space, once", SDL_SCANCODE_SPACE, KMOD_NONE, {32}},
                      KeyCase{"shift p", SDL_SCANCODE_P, KMOD_LSHIFT, {'P'}},
                      KeyCase{"caps lock p", SDL_SCANCODE_P, KMOD_CAPS, {'P'}},
                      KeyCase{"right ctrl a", SDL_SCANCODE_A, KMOD_RCTRL, {1}},
                      KeyCase{"alt a", SDL_SCANCODE_A, KMOD_LALT, {0, 30}},
                      KeyCase{"home", SDL_SCANCODE_HOME, KMOD_NONE, {0, 71}},
                      KeyCase{"f1", SDL_SCANCODE_F1, KMOD_NONE, {0, 59}},
                      KeyCase{"shift tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, {0, 15}},
                      KeyCase{"f11, dropped by the PC", SDL_SCANCODE_F11, KMOD_NONE, {}},
                      KeyCase{"a lone shift", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {}}));

TEST(KeyDownTranslation, HeldKeyRepeatsOnlyIntoAnEmptyQueue)
{
    // One queue serves all three presses, since what still waits in it decides the outcome. The
    // repeat at 1660 finds the first press's 0, 83 unread; the one at 1700 comes after the drain.
    KeyQueue keys;
    TranslateEvent(KeyDown(SDL_SCANCODE_DELETE, KMOD_NONE, false, 1000), keys);
    TranslateEvent(KeyDown(SDL_SCANCODE_DELETE, KMOD_NONE, true, 1660), keys);  // behind the press: dropped
    EXPECT_EQ(Drain(keys), (std::vector<std::uint8_t>{0, 83}));
    TranslateEvent(KeyDown(SDL_SCANCODE_DELETE, KMOD_NONE, true, 1700), keys);  // nothing waits: kept
    EXPECT_EQ(Drain(keys), (std::vector<std::uint8_t>{0, 83}));
}

TEST(KeyDownTranslation, AFastPressFlaggedAsARepeatIsStillAPress)
{
    // SDL lost the release of ↓ in a burst, so its next press, 2 ms later,
    // comes flagged as a repeat; no X server repeats that soon.
    KeyQueue keys;
    TranslateEvent(KeyDown(SDL_SCANCODE_DOWN, KMOD_NONE, false, 5000), keys);
    TranslateEvent(KeyDown(SDL_SCANCODE_RIGHT, KMOD_NONE, false, 5001), keys);
    TranslateEvent(KeyDown(SDL_SCANCODE_DOWN, KMOD_NONE, true, 5002), keys);
    // Nothing was drained in between, so four bytes were waiting when the flagged press arrived.
    // It still adds its own 0, 80, making six.
    EXPECT_EQ(Drain(keys), (std::vector<std::uint8_t>{0, 80, 0, 77, 0, 80}));
}

TEST(WindowEvents, CloseFullscreenAndRepaint)
{
    KeyQueue keys;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(TranslateEvent(quit, keys), HostAction::Close);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(TranslateEvent(close, keys), HostAction::Close);
    // The copy keeps the SDL_WINDOWEVENT type, so only the kind of window event differs from the
    // close above.
    SDL_Event exposed = close;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    EXPECT_EQ(TranslateEvent(exposed, keys), HostAction::Repaint);
    // Either Alt with either Enter key toggles; the two lines cover one pairing each.
    EXPECT_EQ(TranslateEvent(KeyDown(SDL_SCANCODE_RETURN, KMOD_LALT), keys), HostAction::ToggleFullscreen);
    EXPECT_EQ(TranslateEvent(KeyDown(SDL_SCANCODE_KP_ENTER, KMOD_RALT), keys), HostAction::ToggleFullscreen);
    // The queue is never drained in this test, so this also shows that the quit, close and expose
    // events left no bytes.
    EXPECT_FALSE(keys.Ready());  // Alt+Enter is no Enter
}

}  // namespace
