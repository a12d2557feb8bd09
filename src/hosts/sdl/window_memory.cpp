/*
 * The window's place survives between runs as text in a state file, and on reading it is weighed
 * against the displays connected now.
 */
#include "hosts/sdl/window_memory.h"

#include <vector>

#include "hosts/posix/state_file.h"

std::optional<WindowPlace> RecordedWindowPlace(const std::string& path, std::optional<WindowSize> askedSize)
{
    if (path.empty()) return std::nullopt;
    const std::optional<std::string> text = ReadStateFile(path, kLargestWindowRecord);
    if (!text) return std::nullopt;
    std::vector<WindowPlace> screens;
    // SDL's video must be running: without it the count is negative and the list stays empty. A
    // display whose bounds cannot be read is left out.
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0) screens.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return PlaceToReopen(ParseWindowRecord(*text), screens, askedSize);
}

void RecordWindowPlace(const std::string& path, SDL_Window* window, bool fullscreen, const SDL_Rect& beforeFullscreen)
{
    if (path.empty() || window == nullptr) return;
    SDL_Rect windowed = beforeFullscreen;
    if (!fullscreen) {
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0) return;
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
    }
    // An empty rectangle, such as a full-screen window that never had a windowed place, leaves the
    // earlier record alone.
    if (windowed.w <= 0 || windowed.h <= 0) return;
    WriteStateFile(path, FormatWindowRecord({windowed.x, windowed.y, windowed.w, windowed.h}));
}
