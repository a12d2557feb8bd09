#include "platform/sdl/key_translation.h"

namespace {

// The scan code of an extended key, or 0 when the key is none.
std::uint8_t ExtendedScanCode(SDL_Keycode sym, bool numLock)
{
    switch (sym) {
    case SDLK_UP: return 72;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_DOWN: return 80;
    case SDLK_DELETE: return 83;
    default: break;
    }
    if (numLock) return 0;  // the keypad types digits then, through text input
    switch (sym) {
    case SDLK_KP_8: return 72;
    case SDLK_KP_4: return 75;
    case SDLK_KP_6: return 77;
    case SDLK_KP_2: return 80;
    case SDLK_KP_PERIOD: return 83;
    default: return 0;
    }
}

std::uint8_t ControlCode(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_ESCAPE: return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    default: return 0;
    }
}

}  // namespace

HostAction TranslateEvent(const SDL_Event& event, std::deque<std::uint8_t>& keyBytes)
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
        const SDL_Keysym& key = event.key.keysym;
        const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
        if (enter && (key.mod & KMOD_ALT) != 0) return HostAction::ToggleFullscreen;
        if (const std::uint8_t scan = ExtendedScanCode(key.sym, (key.mod & KMOD_NUM) != 0)) {
            keyBytes.push_back(0);
            keyBytes.push_back(scan);
        } else if (const std::uint8_t code = ControlCode(key.sym)) {
            keyBytes.push_back(code);
        }
        return HostAction::None;
    }
    case SDL_TEXTINPUT:
        for (const char* c = event.text.text; *c != '\0'; ++c) {
            const auto byte = static_cast<std::uint8_t>(*c);
            if (byte >= 0x20 && byte < 0x7F) keyBytes.push_back(byte);  // ASCII only
        }
        return HostAction::None;
    default: return HostAction::None;
    }
}
