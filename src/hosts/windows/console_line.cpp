#include "hosts/windows/console_line.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace {

bool Usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

HANDLE StandardOutput()
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (Usable(out)) return out;
    // A windowed program started from a command prompt has no standard
    // output of its own; it borrows the prompt's console.
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return nullptr;
    out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
    return Usable(out) ? out : nullptr;
}

}  // namespace

void WriteLineToConsole(std::string_view utf8)
{
    HANDLE out = StandardOutput();
    if (out == nullptr) return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(out, &mode)) {
        // A console shows UTF-16 whatever its code page.
        const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
        wide += L"\r\n";
        WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const std::string line = std::string(utf8) + "\n";
    WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}
