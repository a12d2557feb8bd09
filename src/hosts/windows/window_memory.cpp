/*
 * Keeps the window's outer rectangle in a small file and gives it back only after checking it
 * against the monitors present now. Callers get the path from WindowRecordPath and pass it to both
 * the reading and the writing call; an empty one makes either do nothing. Failures are not
 * reported: a failed read means no recorded place, and a failed write leaves the earlier record
 * standing.
 */
#include "hosts/windows/window_memory.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

namespace {

constexpr const wchar_t* kFolder = L"\\resistor-decoder";
constexpr const wchar_t* kFile = L"\\window.txt";

std::optional<std::string> ReadRecord(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    // One byte more than a record may have, to see a longer file.
    char text[kLargestWindowRecord + 1];
    DWORD got = 0;
    const BOOL read = ReadFile(file, text, sizeof text, &got, nullptr);
    CloseHandle(file);
    // A read of 257 bytes gives away a file over the limit, while exactly 256 still passes. An
    // empty file goes on to the parser as empty text.
    if (!read || got > kLargestWindowRecord) return std::nullopt;
    return std::string(text, got);
}

// The callback is a plain function without captures, so the list reaches it through the LPARAM.
// Coordinates may be negative: a monitor from -1920 to 0 becomes x -1920, width 1920.
std::vector<WindowPlace> Monitors()
{
    std::vector<WindowPlace> monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT r, LPARAM found) -> BOOL {
            reinterpret_cast<std::vector<WindowPlace>*>(found)->push_back(
                {r->left, r->top, r->right - r->left, r->bottom - r->top});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

}  // namespace

std::wstring WindowRecordPath()
{
    PWSTR folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder))) {
        path = std::wstring(folder) + kFolder + kFile;
    }
    // The folder string is the caller's to free even when the call fails, and freeing null does
    // nothing.
    CoTaskMemFree(folder);
    return path;
}

std::optional<WindowPlace> RecordedWindowPlace(const std::wstring& path, std::optional<WindowSize> askedSize)
{
    if (path.empty()) return std::nullopt;
    const std::optional<std::string> text = ReadRecord(path);
    if (!text) return std::nullopt;
    return PlaceToReopen(ParseWindowRecord(*text), Monitors(), askedSize);
}

void RecordWindowPlace(const std::wstring& path, const RECT& outer)
{
    // An empty or inverted rectangle is no place to reopen at, so the earlier record stays.
    if (path.empty() || outer.right <= outer.left || outer.bottom <= outer.top) return;
    // The path must end in kFile, as WindowRecordPath builds it, because the folder is found by
    // cutting off that many characters.
    const std::wstring folder = path.substr(0, path.size() - std::wstring_view(kFile).size());
    CreateDirectoryW(folder.c_str(), nullptr);  // there already, mostly
    const std::string text =
        FormatWindowRecord({outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top});
    // Two copies closing at once each write their own temporary file (named
    // by the process id, its digits backwards).
    std::wstring temporary = path + L".";
    // Process 1200 writes window.txt.0021 and process 12 writes window.txt.21, so reversed digits
    // still tell ids apart.
    for (DWORD id = GetCurrentProcessId(); id != 0; id /= 10) temporary += static_cast<wchar_t>(L'0' + id % 10);
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    const BOOL closed = CloseHandle(file);
    // The record is replaced only once the whole text is written and the file closed; it was
    // opened without sharing, so it could not be moved while open.
    if (!wrote || !closed || written != text.size() || !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary.c_str());
    }
}
