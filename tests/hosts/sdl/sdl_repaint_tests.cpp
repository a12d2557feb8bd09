// The desktop host's repaints, in a real SDL window on SDL's offscreen
// driver: a whole paint answers every request to repaint that was queued
// before it, so a burst of exposes costs one paint, and it takes nothing
// else off SDL's queue.
#include <vector>

#include "offscreen_host_fixture.h"

namespace {

class SdlRepaint : public OffscreenHostTest {
protected:
    void SetUp() override
    {
        OffscreenHostTest::SetUp();
        if (HasFatalFailure()) return;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (Uint32 id = 0; id < 16 && window == 0; ++id) {
            if (SDL_GetWindowFromID(id) != nullptr) window = id;
        }
        ASSERT_NE(window, 0u);
    }
    void Window(SDL_WindowEventID what) const
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = window;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void Key(SDL_Scancode scancode)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // The window events still queued, in order.
    static std::vector<Uint8> QueuedWindowEvents()
    {
        std::vector<SDL_Event> events(64);
        const int count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_PEEKEVENT,
                                         SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        std::vector<Uint8> kinds;
        for (int i = 0; i < count; ++i) kinds.push_back(events[static_cast<std::size_t>(i)].window.event);
        return kinds;
    }

    Uint32 window = 0;
};

// The first expose is handled as the host waits for a key: its paint takes
// the other exposes, the showing and the resize off the queue, wherever
// they stand among the keys, and leaves the keys and the focus events in
// their order.
TEST_F(SdlRepaint, OneWholePaintAnswersEveryRepaintQueuedBeforeIt)
{
    Window(SDL_WINDOWEVENT_EXPOSED);
    Window(SDL_WINDOWEVENT_EXPOSED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Key(SDL_SCANCODE_A);
    Window(SDL_WINDOWEVENT_SHOWN);
    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    Key(SDL_SCANCODE_B);
    Window(SDL_WINDOWEVENT_EXPOSED);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(host->ReadKeyByte(), 'a');
    EXPECT_EQ(QueuedWindowEvents(), (std::vector<Uint8>{SDL_WINDOWEVENT_FOCUS_LOST}));
    EXPECT_EQ(host->ReadKeyByte(), 'b');
    // An expose queued after that paint is still answered by a paint of its own.
    Window(SDL_WINDOWEVENT_EXPOSED);
    Key(SDL_SCANCODE_C);
    Window(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_EQ(QueuedWindowEvents(), (std::vector<Uint8>{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_EXPOSED,
                                                        SDL_WINDOWEVENT_EXPOSED}));
    EXPECT_EQ(host->ReadKeyByte(), 'c');
    EXPECT_TRUE(QueuedWindowEvents().empty());
}

}  // namespace
