#pragma once
// Where a window was when it last closed, kept between runs in a small text
// file, and the rule that decides whether it opens there again. Each host
// measures its windows its own way (the desktop the client area, Windows the
// outer frame) and reads and writes the file itself; the text and the rule
// are the same for both.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hosts/window_size.h"

// A rectangle in the screen's pixels: a window's or a screen's.
struct WindowPlace {
    int x, y, width, height;
    bool operator==(const WindowPlace&) const = default;
};

// The record's text, as the host writes it when the window closes.
std::string FormatWindowRecord(const WindowPlace& place);

// The place a record names; nothing when the text is not one this code
// writes (cut short, edited, another file), so a damaged record is ignored.
std::optional<WindowPlace> ParseWindowRecord(std::string_view text);

// The most a record file is read: a longer file is no record of ours.
constexpr std::size_t kLargestWindowRecord = 256;

// Where the window opens again: the recorded place (at the size an option
// asks for, where one does, as --scale does) while one of the screens still
// shows it; nothing where there is no record or no screen shows it, and the
// host then places the window as usual. A screen shows a place when the
// window's top edge lies on it with enough of its width to be dragged by,
// and the window is no larger than the screen.
std::optional<WindowPlace> PlaceToReopen(const std::optional<WindowPlace>& record,
                                         std::span<const WindowPlace> screens,
                                         std::optional<WindowSize> askedSize = std::nullopt);

// How much of the window's top edge must lie on a screen, in pixels.
constexpr int kDraggableWidth = 64;

// The desktop's record: $XDG_STATE_HOME/resistor-decoder/window, or under
// $HOME/.local/state where XDG_STATE_HOME is unset or not an absolute path
// (the XDG base directory rules take a relative one as invalid); empty, and
// nothing is remembered, where HOME is not absolute either. Only those two
// variables name it.
std::string DesktopWindowRecordPath(const char* xdgStateHome, const char* home);
