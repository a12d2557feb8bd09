/*
 * Turns one SDL event into an action for the caller to carry out, while key presses go into the
 * queue as bytes and return None. Alt+Enter is taken out before that step.
 */
#include "platform/sdl/key_translation.h"

#include "platform/pc_keyboard.h"

namespace {

// The Shift, Ctrl and Alt masks each cover the left and right key, so a nonzero test accepts
// either one.
PcModifiers ModifiersOf(Uint16 mod)
{
    PcModifiers modifiers;
    modifiers.shift = (mod & KMOD_SHIFT) != 0;
    modifiers.ctrl = (mod & KMOD_CTRL) != 0;
    modifiers.alt = (mod & KMOD_ALT) != 0;
    modifiers.numLock = (mod & KMOD_NUM) != 0;
    modifiers.capsLock = (mod & KMOD_CAPS) != 0;
    return modifiers;
}

}  // namespace

HostAction TranslateEvent(const SDL_Event& event, KeyQueue& keys)
{
    switch (event.type) {
    case SDL_QUIT: return HostAction::Close;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return HostAction::Close;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: return HostAction::Repaint;
        default: return HostAction::None;
        }
    case SDL_KEYDOWN: {
        const SDL_Keysym& keysym = event.key.keysym;
        // SDL's scancodes are the USB usages of the keys.
        const PcKey key = PcKeyFromUsbUsage(static_cast<std::uint16_t>(keysym.scancode));
        const PcModifiers modifiers = ModifiersOf(keysym.mod);
        // Alt+Enter is ours, not the program's.
        if ((key == PcKey::Enter || key == PcKey::NumpadEnter) && modifiers.alt) {
            // Holding the keys sends repeated key-down events; acting on them would flip the
            // window back and forth. Neither branch queues a byte.
            return event.key.repeat != 0 ? HostAction::None : HostAction::ToggleFullscreen;
        }
        keys.Press(BytesForKey(key, modifiers), event.key.repeat != 0);
        return HostAction::None;
    }
    // Key releases end here too, so only presses queue bytes.
    default: return HostAction::None;
    }
}
