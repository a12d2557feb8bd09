// The Windows program: the core on the Windows API host, one window. It
// reads the desktop program's words on its command line (UTF-16 there,
// UTF-8 for the shared parser); --help, --version and a refusal go to the
// console it was started from, if any, with the desktop program's statuses.
#include "hosts/windows/windows_host.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/command_line.h"
#include "hosts/windows/console_line.h"
#include "hosts/windows/window_memory.h"
#include "shell/main_routine.h"

namespace {

// The arguments after the program's name, as UTF-8: as the C runtime split
// the command line (its rules are Windows' own, and no further DLL loads).
std::vector<std::string> Arguments()
{
    std::vector<std::string> arguments;
    for (int i = 1; __wargv != nullptr && i < __argc; ++i) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, __wargv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, __wargv[i], -1, utf8.data(), length, nullptr, nullptr);
        utf8.resize(utf8.size() - 1);  // the terminating zero
        arguments.push_back(std::move(utf8));
    }
    return arguments;
}

// A text of whole lines, each as a console line.
void WriteText(const std::string& text)
{
    WriteLineToConsole(std::string_view(text).substr(0, text.empty() ? 0 : text.size() - 1));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::vector<std::string> arguments = Arguments();
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    const CommandLine commandLine = ParseCommandLine(pointers);
    switch (commandLine.action) {
    case CommandLineAction::ShowHelp: WriteText(UsageText()); return 0;
    case CommandLineAction::ShowVersion: WriteText(VersionText()); return 0;
    case CommandLineAction::Refuse: WriteLineToConsole(commandLine.error); return kUsageErrorStatus;
    case CommandLineAction::Run: break;
    }
    WindowsHost host(commandLine.options, WindowRecordPath());
    return RunProgram(host);
}
