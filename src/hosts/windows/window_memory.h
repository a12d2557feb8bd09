#pragma once
// The Windows window's last place, kept in the user's local application data
// (%LOCALAPPDATA%\resistor-decoder\window.txt): local, not roaming, as a
// place on this machine's screens means nothing on another machine's. The
// record's rule is the hosts' (hosts/window_record.h); the window's outer
// rectangle, frame included, is what it keeps.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>
#include <string>

#include "hosts/window_record.h"

// The record's file in the known folder; empty where Windows names none.
std::wstring WindowRecordPath();

// The recorded place (at `askedSize`, frame included, where --scale asks
// for one), if a monitor still shows it; nothing without a record, with a
// damaged one or with one off every monitor. An empty path remembers
// nothing.
std::optional<WindowPlace> RecordedWindowPlace(const std::wstring& path,
                                               std::optional<WindowSize> askedSize = std::nullopt);

// Replaces the record by `outer`, through a temporary file beside it.
void RecordWindowPlace(const std::wstring& path, const RECT& outer);
