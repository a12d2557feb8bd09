#include "hosts/sdl/key_translation.h"

#include <array>

#include "hosts/pc_keyboard.h"

namespace {

// SDL under X takes a key release directly followed by a press of the same
// key for autorepeat, and sometimes loses a release in a fast burst, so a
// distinct press can come flagged as a repeat. An X server starts repeating
// a held key no sooner than this after its press; a "repeat" before that is
// a press of its own. (An X server set to repeat sooner than this would see
// its repeats counted as presses, and a held key pile up again.)
constexpr Uint32 kShortestRepeatDelayMs = 100;

// When each key was last pressed (not repeated), by SDL scancode.
std::array<Uint32, SDL_NUM_SCANCODES> pressedAtMs{};

bool IsAutorepeat(const SDL_KeyboardEvent& key)
{
    const auto scancode = static_cast<std::size_t>(key.keysym.scancode);
    if (scancode >= pressedAtMs.size()) return key.repeat != 0;
    if (key.repeat == 0 || key.timestamp - pressedAtMs[scancode] < kShortestRepeatDelayMs) {
        pressedAtMs[scancode] = key.timestamp;
        return false;
    }
    return true;
}

constexpr PcModifierMasks kSdlModifierMasks{KMOD_SHIFT, KMOD_CTRL, KMOD_ALT, KMOD_NUM, KMOD_CAPS};

}  // namespace

bool AsksForRepaint(const SDL_Event& event)
{
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED: return true;
    default: return false;
    }
}

HostAction TranslateEvent(const SDL_Event& event, KeyQueue& keys)
{
    switch (event.type) {
    case SDL_QUIT: return HostAction::Close;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return HostAction::Close;
        return AsksForRepaint(event) ? HostAction::Repaint : HostAction::None;
    case SDL_KEYDOWN: {
        const SDL_Keysym& keysym = event.key.keysym;
        // SDL's scancodes are the USB usages of the keys.
        const PcKey key = PcKeyFromUsbUsage(static_cast<std::uint16_t>(keysym.scancode));
        const PcModifiers modifiers = PcModifiersFromState(keysym.mod, kSdlModifierMasks);
        // Alt+Enter is ours, not the program's.
        if ((key == PcKey::Enter || key == PcKey::NumpadEnter) && modifiers.alt) {
            return event.key.repeat != 0 ? HostAction::None : HostAction::ToggleFullscreen;
        }
        keys.Press(BytesForKey(key, modifiers), IsAutorepeat(event.key));
        return HostAction::None;
    }
    default: return HostAction::None;
    }
}
