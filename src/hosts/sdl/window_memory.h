#pragma once
// The desktop window's last place: read from its record before the window
// opens, written to it when the window closes (the record's rule in
// hosts/window_record.h, its file in hosts/posix/state_file.h).
#include <SDL.h>

#include <optional>
#include <string>

#include "hosts/window_record.h"

// Where the window opens: its recorded place (at `askedSize` where an option
// asks for one) if a display still shows it; nothing, for the usual
// placement, without a record, with a damaged one or with one off every
// display. An empty path remembers nothing.
std::optional<WindowPlace> RecordedWindowPlace(const std::string& path, std::optional<WindowSize> askedSize);

// Keeps the window's place as the record: where it is, or in full screen
// `beforeFullscreen`, where it was before; a maximised window keeps the
// record it had (SDL does not say where it would go back to).
void RecordWindowPlace(const std::string& path, SDL_Window* window, bool fullscreen, const SDL_Rect& beforeFullscreen);
