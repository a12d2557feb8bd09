#pragma once
// A small file of the user's state (the window's last place): read whole, or
// replaced whole, so a reader never sees half of it.
#include <cstddef>
#include <optional>
#include <string>

// The file's text, or nothing when it cannot be read or is longer than `largest`.
std::optional<std::string> ReadStateFile(const std::string& path, std::size_t largest);

// Writes the text to a temporary file beside `path` and renames it over
// `path`, making the folders on the way (only the user may enter them, as
// the XDG rules ask); false, with nothing changed, where any step fails.
bool WriteStateFile(const std::string& path, const std::string& text);
