#pragma once
// The PC keyboard as the program reads it, for every host: a key of the
// classic 84/101-key layout and the state of Shift, Ctrl, Alt, Num Lock and
// Caps Lock give the bytes the BIOS keyboard reading returns. A key with a
// character code gives that code; a key without one gives 0 and then its
// scan code (Home 0,71; F1 0,59; Alt+A 0,30); a combination the reading
// drops (F11, Alt+Tab, Ctrl+Up, a Shift key alone) gives nothing.
//
// Keys are named host-independently, by their W3C KeyboardEvent.code names,
// and can be looked up from a USB HID usage (SDL's scancodes), a set-1 scan
// code (Windows' key messages) or an X keysym name (xdotool, for tests).
#include <array>
#include <cstdint>
#include <string_view>

enum class PcKey : std::uint8_t {
    NoKey,  // not "None": X11 defines that as a macro
    Escape, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Backquote, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0, Minus, Equal,
    Backspace, Tab,
    KeyQ, KeyW, KeyE, KeyR, KeyT, KeyY, KeyU, KeyI, KeyO, KeyP, BracketLeft, BracketRight, Backslash,
    CapsLock, KeyA, KeyS, KeyD, KeyF, KeyG, KeyH, KeyJ, KeyK, KeyL, Semicolon, Quote, Enter,
    ShiftLeft, KeyZ, KeyX, KeyC, KeyV, KeyB, KeyN, KeyM, Comma, Period, Slash, ShiftRight,
    ControlLeft, AltLeft, Space, AltRight, ControlRight,
    PrintScreen, ScrollLock, Pause,
    Insert, Home, PageUp, Delete, End, PageDown, ArrowUp, ArrowLeft, ArrowDown, ArrowRight,
    NumLock, NumpadDivide, NumpadMultiply, NumpadSubtract, NumpadAdd, NumpadEnter,
    Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9, Numpad0, NumpadDecimal,
    Count
};

struct PcModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool numLock = false;
    bool capsLock = false;
    bool operator==(const PcModifiers&) const = default;
};

// Where each PC modifier sits in a host's own modifier state word (SDL's key
// modifiers, the page's bits); a mask may cover several bits, as left and
// right Shift. Every host reads its word through PcModifiersFromState.
struct PcModifierMasks {
    std::uint32_t shift, ctrl, alt, numLock, capsLock;
};

constexpr PcModifiers PcModifiersFromState(std::uint32_t state, const PcModifierMasks& masks)
{
    return {(state & masks.shift) != 0, (state & masks.ctrl) != 0, (state & masks.alt) != 0,
            (state & masks.numLock) != 0, (state & masks.capsLock) != 0};
}

// The state word of a host that has none of its own (the page, Windows).
inline constexpr PcModifierMasks kPcModifierBits{1, 2, 4, 8, 16};

// None, one or two bytes, in the order the program reads them.
struct PcKeyBytes {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 2> bytes{};
    bool operator==(const PcKeyBytes&) const = default;
};

PcKeyBytes BytesForKey(PcKey key, PcModifiers modifiers);

// Look-ups; PcKey::NoKey (or an empty name) when there is no such key.
PcKey PcKeyFromCode(std::string_view code);
std::string_view CodeOfPcKey(PcKey key);
PcKey PcKeyFromUsbUsage(std::uint16_t usage);
// Windows' key messages: bits 16-23 and bit 24 of lParam. Windows reports
// Num Lock as the extended 0x45 and Pause as the plain one.
PcKey PcKeyFromScanCode(std::uint8_t set1ScanCode, bool extended);
std::string_view XKeysymOfPcKey(PcKey key);
