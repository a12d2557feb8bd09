// The desktop host's pointer events as SDL delivers them, in a real SDL
// window on SDL's offscreen driver: a finger (in fractions of the window)
// and a left click become presses on the picture; the click SDL makes from
// a finger, and other buttons, do nothing.
#include <vector>

#include "editor/band_editor.h"
#include "offscreen_host_fixture.h"
#include "scene/layout.h"

namespace {

class SdlPointer : public OffscreenHostTest {
protected:
    void SetUp() override
    {
        OffscreenHostTest::SetUp();
        if (HasFatalFailure()) return;
        ComputeLayout(static_cast<std::int16_t>(mode.width - 1), static_cast<std::int16_t>(mode.height - 1));
        editor.currentBand = 1;
        editor.currentColour = 1;
    }
    void TearDown() override
    {
        OffscreenHostTest::TearDown();
        ResetLayout();
        ResetEditor();
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void Finger(float x, float y)
    {
        SDL_Event event{};
        event.type = SDL_FINGERDOWN;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }
    static void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    // What the events pushed so far gave: read up to a 'z' typed last.
    std::vector<std::uint8_t> Bytes()
    {
        SDL_Event z{};
        z.type = SDL_KEYDOWN;
        z.key.keysym.scancode = SDL_SCANCODE_Z;
        Push(z);
        std::vector<std::uint8_t> bytes;
        for (std::uint8_t byte = host->ReadKeyByte(); byte != 'z'; byte = host->ReadKeyByte()) bytes.push_back(byte);
        return bytes;
    }

};

TEST_F(SdlPointer, AFingerIsAPressInFractionsOfTheWindow)
{
    // Band 3's middle, (272, 126) of 640x480: two → from band 1.
    Finger(272.5f / 640, 126.5f / 480);
    EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0, 77, 0, 77}));
}

TEST_F(SdlPointer, ALeftClickIsAPressTheClickMadeFromAFingerIsNot)
{
    // Gold's row: ↓ and Space.
    Click(30, 245);
    EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0, 80, 32}));
    Click(30, 245, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Click(30, 245, SDL_BUTTON_RIGHT);
    Click(30, 245, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(Bytes(), std::vector<std::uint8_t>{});
}

TEST_F(SdlPointer, PressesKeepTheirPlaceAmongKeys)
{
    SDL_Event del{};
    del.type = SDL_KEYDOWN;
    del.key.keysym.scancode = SDL_SCANCODE_DELETE;
    Push(del);
    Click(500, 404);  // the panel's Enter line
    Push(del);
    EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0, 83, 13, 0, 83}));
}

// A resize SDL has taken in while the presses before it still wait in the
// queue (it reads every X event waiting when it pumps): each lands where it
// was aimed, through the size in force when it happened, and a press after
// the resize through the new size. At 1280x480 the picture stands at 1x
// between black bars 320 pixels wide.
TEST_F(SdlPointer, APressIsMappedThroughTheWindowSizeWhenItHappened)
{
    SDL_Window* window = nullptr;
    for (Uint32 id = 0; id < 16 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    Click(30, 245);                      // gold's row: ↓ and Space; in the bar after the resize
    Finger(272.5f / 640, 126.5f / 480);  // band 3: two →; band 1 after the resize
    SDL_SetWindowSize(window, 1280, 480);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    ASSERT_EQ(w, 1280) << "the window was not resized before the presses were handled";
    EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0, 80, 32, 0, 77, 0, 77}));
    Click(350, 245);  // gold's row again, past the bar
    EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0, 80, 32}));
}

}  // namespace
