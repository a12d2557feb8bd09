// The desktop program: the core on the SDL2 host.
#define SDL_MAIN_HANDLED
#include "platform/sdl/sdl_host.h"
#include "shell/main_routine.h"

int main()
{
    SDL_SetMainReady();
    SdlHost host;
    return RunProgram(host);
}
