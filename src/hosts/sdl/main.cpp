// The desktop program: the core on the SDL2 host. The command line sets up
// the host alone and is read before any display is opened, so --help and
// --version work anywhere.
#define SDL_MAIN_HANDLED
#include <csignal>
#include <cstdio>

#include "hosts/sdl/desktop_options.h"
#include "hosts/sdl/sdl_host.h"
#include "shell/main_routine.h"

int main(int argc, char** argv)
{
    // A closed stdout (a pipe whose reader has gone) must not end the run
    // with a signal: the write fails quietly and the status stays the
    // program's own.
    std::signal(SIGPIPE, SIG_IGN);
    const CommandLine commandLine = ParseCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
    switch (commandLine.action) {
    case CommandLineAction::ShowHelp: std::fputs(UsageText().c_str(), stdout); return 0;
    case CommandLineAction::ShowVersion: std::fputs(VersionText().c_str(), stdout); return 0;
    case CommandLineAction::Refuse:
        std::fprintf(stderr, "%s\n", commandLine.error.c_str());
        return kUsageErrorStatus;
    case CommandLineAction::Run: break;
    }
    SDL_SetMainReady();
    SdlHost host(commandLine.options);
    return RunProgram(host);
}
