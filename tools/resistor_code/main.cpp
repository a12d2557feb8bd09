// resistor-code: the band code on the command line. On Linux the arguments
// come as the terminal's UTF-8; on Windows they are read as UTF-16 and the
// console is switched to UTF-8 for the answer.
#include <cstdlib>
#include <string>
#include <vector>

#include "resistor_code/tool.h"

#ifdef _WIN32
#include <windows.h>

namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(size - 1));
    return utf8;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // The console's code page is the console's, not the process's: it is
    // put back for whatever runs in the console next.
    const UINT consoleCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
    const int status = WriteToolOutput(RunTool(arguments, LanguageOfWindowsLanguageId(GetUserDefaultUILanguage())));
    if (consoleCodePage != 0) SetConsoleOutputCP(consoleCodePage);
    return status;
}

#else

namespace {
const char* Environment(const char* name) { return std::getenv(name); }
}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return WriteToolOutput(RunTool(arguments, LanguageFromEnvironment(Environment)));
}

#endif
