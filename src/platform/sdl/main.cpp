// The desktop program: the core on the SDL2 host.
#define SDL_MAIN_HANDLED
#include <csignal>

#include "platform/sdl/sdl_host.h"
#include "shell/main_routine.h"

int main()
{
    // A closed stdout (a pipe whose reader has gone) must not end the run
    // with a signal: the write fails quietly and the status stays the
    // program's own.
    std::signal(SIGPIPE, SIG_IGN);
    SDL_SetMainReady();
    SdlHost host;
    return RunProgram(host);
}
