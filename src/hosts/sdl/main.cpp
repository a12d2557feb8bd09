// The desktop program: the core on the SDL2 host. The command line sets up
// the host alone and is read before any display is opened, so --help and
// --version work anywhere.
#define SDL_MAIN_HANDLED
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/command_line.h"
#include "hosts/posix/lifetime_watch.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/window_record.h"
#include "pc/graphics.h"
#include "shell/main_routine.h"

namespace {

// A display that takes longer than this to let the window up (an X server
// that accepts the connection and never answers) counts as no display.
constexpr auto kStartupBound = std::chrono::seconds(5);

// --help and --version: the text on stdout, status 0; a text that could not
// be written all (a full disk, a closed stdout, a reader that has gone) is a
// failure, said on stderr, status 1.
int Print(const std::string& text, const char* what)
{
    errno = 0;
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (written) return 0;
    const int error = errno;
    std::fprintf(stderr, "resistor-decoder: cannot write the %s to stdout: %s\n", what,
                 error != 0 ? std::strerror(error) : "write error");
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // A closed stdout (a pipe whose reader has gone) must not end the run
    // with a signal: the write fails quietly and the status stays the
    // program's own.
    std::signal(SIGPIPE, SIG_IGN);
    const CommandLine commandLine = ParseCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
    switch (commandLine.action) {
    case CommandLineAction::ShowHelp: return Print(UsageText(), "help");
    case CommandLineAction::ShowVersion: return Print(VersionText(), "version");
    case CommandLineAction::Refuse:
        std::fprintf(stderr, "%s\n", commandLine.error.c_str());
        return kUsageErrorStatus;
    case CommandLineAction::Run: break;
    }
    SDL_SetMainReady();
    // The window's last place is kept where the XDG rules say, from the
    // environment alone.
    SdlHost host(commandLine.options, DesktopWindowRecordPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    // The lifetime watch takes SIGINT and SIGTERM; SDL's own handlers would
    // only turn them into a quit event that a thread stuck in SDL's start-up
    // never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    StartLifetimeWatch(
        kStartupBound, kNoGraphicsModeLine, kNoGraphicsModeStatus,
        [] {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);  // SDL's queue takes events from any thread and wakes the event wait
        });
    return RunProgram(host);
}
