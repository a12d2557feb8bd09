#pragma once
// The program's command line, the same words on every host that has one
// (the desktop, Windows). The options are the host's, like an emulator's
// machine settings: the program itself still reads nothing but the keyboard.
#include <span>
#include <string>

#include "hosts/draw_rect.h"
#include "hosts/window_size.h"

struct HostOptions {
    bool fullscreen = false;  // start in full screen
    int scale = 0;            // window size as a whole multiple of 640x480; 0: the largest that fits
    bool mute = false;        // no audio device at all
    bool ega = false;         // offer 640x350, as an EGA adapter does
    bool stretch = false;     // full screen fills the screen at 4:3, even where a whole multiple fills it well
    Scaling scaling = Scaling::Sharp;  // sharp where no whole multiple fills the space well, or whole multiples always
    bool operator==(const HostOptions&) const = default;
};

enum class CommandLineAction { Run, ShowHelp, ShowVersion, Refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    HostOptions options;
    std::string error;  // with Refuse: one line naming the option, without its line end
};

// The arguments after the program's name.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

// What --help prints, line ends included.
std::string UsageText();
// What --version prints, line end included.
std::string VersionText();

// Exit status for a refused command line, as getopt-style programs use.
constexpr int kUsageErrorStatus = 2;
