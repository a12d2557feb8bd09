#pragma once
// A desktop host in a real SDL window on SDL's offscreen driver, muted, at
// 1x, a black first frame shown: what the host's tests of SDL's events
// start from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "hosts/sdl/sdl_host.h"

class OffscreenHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        HostOptions options;
        options.mute = true;
        options.scale = 1;
        host = std::make_unique<SdlHost>(options);
        ASSERT_TRUE(host->OpenScreen(mode)) << SDL_GetError();
        frame.width = mode.width;
        frame.height = mode.height;
        frame.pixels.assign(static_cast<std::size_t>(mode.width) * mode.height, 0);
        host->Present(frame, palette);
    }
    void TearDown() override
    {
        host->CloseScreen();
        host.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    std::unique_ptr<SdlHost> host;
    ScreenMode mode;
    Framebuffer frame;
    Palette palette{};
};
