#pragma once
// SDL events as the byte stream of a PC keyboard: arrows and Del (and their
// keypad twins with Num Lock off) give 0 and then the scan code; Esc, Enter,
// Backspace and Tab their codes; printable characters come from text input,
// so Space and a capital P arrive once, as 32 and 80.
#include <SDL.h>

#include <cstdint>
#include <deque>

enum class HostAction { None, ToggleFullscreen, Close, Repaint };

HostAction TranslateEvent(const SDL_Event& event, std::deque<std::uint8_t>& keyBytes);
