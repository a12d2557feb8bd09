#pragma once
// SDL events as the host sees them: a key press becomes the bytes a PC
// keyboard gives for it (through the shared key table, by its physical
// position, as a PC's BIOS reads a US keyboard), queued by the key queue's
// rule for held keys; window events become actions of the host.
#include <SDL.h>

#include "hosts/key_queue.h"

enum class HostAction { None, ToggleFullscreen, Close, Repaint };

HostAction TranslateEvent(const SDL_Event& event, KeyQueue& keys);

// The window shown, exposed or resized: what a whole paint at the window's
// present size answers.
bool AsksForRepaint(const SDL_Event& event);
