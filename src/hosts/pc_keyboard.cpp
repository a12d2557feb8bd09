/*
 * Turns a key and the modifier state into the bytes a BIOS keyboard read would give, and
 * translates keys to and from the names and codes that hosts use. It all rests on one constant
 * table with a row per key, kept in enumeration order and checked at compile time. Going from a
 * key to its data is therefore a plain index, while going from a host's code to a key scans the
 * rows. No state is kept between calls, so they may come in any order.
 */
#include "hosts/pc_keyboard.h"

#include <cstddef>

namespace {

// A BIOS key word: the scan code in the high byte, the character code in the
// low one (0 for a key without a character). kDropped: the reading gives
// nothing for that combination.
constexpr std::uint16_t kDropped = 0xFFFF;
// A one-letter name keeps the table's columns narrow. The marker has to differ from 0x0000, which
// is a real entry: Ctrl+Pause delivers it as two zero bytes.
constexpr std::uint16_t N = kDropped;

// Says which lock key, if any, swaps the normal and shifted columns in BytesForKey. It matters
// only when neither Alt nor Ctrl is held.
enum class Kind : std::uint8_t {
    // Shift still picks the shifted column here, but the locks do nothing: Digit1 with Caps Lock
    // on stays '1'.
    Plain,
    Letter,  // Caps Lock turns Shift round
    Keypad,  // Num Lock turns Shift round: digits or the cursor keys
};

// One key: the identifiers that hosts know it by, then the words it yields. Rows are written
// positionally, so a new field in the middle would shift the values in the whole table.
struct KeyRow {
    PcKey key;
    std::string_view code;     // W3C KeyboardEvent.code
    std::uint16_t usbUsage;    // HID keyboard page
    // The code the key itself sends, used for look-up only. The words carry their own high byte,
    // which may differ: F1 has 0x3B here, yet Shift+F1 yields 0x54.
    std::uint8_t scanCode;     // set 1
    // Needed to tell apart keys that share a scan code: 0x1C is Enter without it and NumpadEnter
    // with it.
    bool extended;             // sent after E0 on a 101-key keyboard
    std::string_view xKeysym;  // as xdotool names it
    // Key words for no modifier, Shift, Ctrl and Alt; the kind left at its default means Plain.
    std::uint16_t normal, shifted, ctrl, alt;
    Kind kind = Kind::Plain;
};

// Builds a letter's row from its lower-case ASCII code; any other character would break the
// arithmetic. For 'q' (0x71) with scan code 0x10 the words are 0x1071, 0x1051 for 'Q' (minus 32),
// 0x1011 for Ctrl+Q (minus 96) and 0x1000 for Alt, which has no character.
constexpr KeyRow Letter(PcKey key, std::string_view code, std::uint16_t usb, std::uint8_t scan, char lower,
                        std::string_view xKeysym)
{
    const auto s = static_cast<std::uint16_t>(scan << 8);
    const auto c = static_cast<std::uint16_t>(lower);
    return {key, code, usb, scan, false, xKeysym, static_cast<std::uint16_t>(s | c),
            static_cast<std::uint16_t>(s | (c - 32)), static_cast<std::uint16_t>(s | (c - 96)), s, Kind::Letter};
}

// A word whose character is 0, so that BytesForKey sends two bytes: Ext(0x54), Shift+F1, becomes 0
// and then 84.
constexpr std::uint16_t Ext(std::uint8_t scan) { return static_cast<std::uint16_t>(scan << 8); }

using K = PcKey;

// The keys of the classic layout as the BIOS reads them (INT 16h, function
// 0: keys that only the 101-key keyboard has, such as F11 or Ctrl+Up, are
// dropped; its grey cursor keys read as the keypad's with Num Lock off).
constexpr KeyRow kRows[] = {
    {K::Escape, "Escape", 0x29, 0x01, false, "Escape", 0x011B, 0x011B, 0x011B, N},
    {K::F1, "F1", 0x3A, 0x3B, false, "F1", Ext(0x3B), Ext(0x54), Ext(0x5E), Ext(0x68)},
    {K::F2, "F2", 0x3B, 0x3C, false, "F2", Ext(0x3C), Ext(0x55), Ext(0x5F), Ext(0x69)},
    {K::F3, "F3", 0x3C, 0x3D, false, "F3", Ext(0x3D), Ext(0x56), Ext(0x60), Ext(0x6A)},
    {K::F4, "F4", 0x3D, 0x3E, false, "F4", Ext(0x3E), Ext(0x57), Ext(0x61), Ext(0x6B)},
    {K::F5, "F5", 0x3E, 0x3F, false, "F5", Ext(0x3F), Ext(0x58), Ext(0x62), Ext(0x6C)},
    {K::F6, "F6", 0x3F, 0x40, false, "F6", Ext(0x40), Ext(0x59), Ext(0x63), Ext(0x6D)},
    {K::F7, "F7", 0x40, 0x41, false, "F7", Ext(0x41), Ext(0x5A), Ext(0x64), Ext(0x6E)},
    {K::F8, "F8", 0x41, 0x42, false, "F8", Ext(0x42), Ext(0x5B), Ext(0x65), Ext(0x6F)},
    {K::F9, "F9", 0x42, 0x43, false, "F9", Ext(0x43), Ext(0x5C), Ext(0x66), Ext(0x70)},
    {K::F10, "F10", 0x43, 0x44, false, "F10", Ext(0x44), Ext(0x5D), Ext(0x67), Ext(0x71)},
    {K::F11, "F11", 0x44, 0x57, false, "F11", N, N, N, N},
    {K::F12, "F12", 0x45, 0x58, false, "F12", N, N, N, N},

    {K::Backquote, "Backquote", 0x35, 0x29, false, "grave", 0x2960, 0x297E, N, N},
    {K::Digit1, "Digit1", 0x1E, 0x02, false, "1", 0x0231, 0x0221, N, Ext(0x78)},
    {K::Digit2, "Digit2", 0x1F, 0x03, false, "2", 0x0332, 0x0340, 0x0300, Ext(0x79)},
    {K::Digit3, "Digit3", 0x20, 0x04, false, "3", 0x0433, 0x0423, N, Ext(0x7A)},
    {K::Digit4, "Digit4", 0x21, 0x05, false, "4", 0x0534, 0x0524, N, Ext(0x7B)},
    {K::Digit5, "Digit5", 0x22, 0x06, false, "5", 0x0635, 0x0625, N, Ext(0x7C)},
    {K::Digit6, "Digit6", 0x23, 0x07, false, "6", 0x0736, 0x075E, 0x071E, Ext(0x7D)},
    {K::Digit7, "Digit7", 0x24, 0x08, false, "7", 0x0837, 0x0826, N, Ext(0x7E)},
    {K::Digit8, "Digit8", 0x25, 0x09, false, "8", 0x0938, 0x092A, N, Ext(0x7F)},
    {K::Digit9, "Digit9", 0x26, 0x0A, false, "9", 0x0A39, 0x0A28, N, Ext(0x80)},
    {K::Digit0, "Digit0", 0x27, 0x0B, false, "0", 0x0B30, 0x0B29, N, Ext(0x81)},
    {K::Minus, "Minus", 0x2D, 0x0C, false, "minus", 0x0C2D, 0x0C5F, 0x0C1F, Ext(0x82)},
    {K::Equal, "Equal", 0x2E, 0x0D, false, "equal", 0x0D3D, 0x0D2B, N, Ext(0x83)},
    {K::Backspace, "Backspace", 0x2A, 0x0E, false, "BackSpace", 0x0E08, 0x0E08, 0x0E7F, N},
    {K::Tab, "Tab", 0x2B, 0x0F, false, "Tab", 0x0F09, Ext(0x0F), N, N},

    Letter(K::KeyQ, "KeyQ", 0x14, 0x10, 'q', "q"),
    Letter(K::KeyW, "KeyW", 0x1A, 0x11, 'w', "w"),
    Letter(K::KeyE, "KeyE", 0x08, 0x12, 'e', "e"),
    Letter(K::KeyR, "KeyR", 0x15, 0x13, 'r', "r"),
    Letter(K::KeyT, "KeyT", 0x17, 0x14, 't', "t"),
    Letter(K::KeyY, "KeyY", 0x1C, 0x15, 'y', "y"),
    Letter(K::KeyU, "KeyU", 0x18, 0x16, 'u', "u"),
    Letter(K::KeyI, "KeyI", 0x0C, 0x17, 'i', "i"),
    Letter(K::KeyO, "KeyO", 0x12, 0x18, 'o', "o"),
    Letter(K::KeyP, "KeyP", 0x13, 0x19, 'p', "p"),
    {K::BracketLeft, "BracketLeft", 0x2F, 0x1A, false, "bracketleft", 0x1A5B, 0x1A7B, 0x1A1B, N},
    {K::BracketRight, "BracketRight", 0x30, 0x1B, false, "bracketright", 0x1B5D, 0x1B7D, 0x1B1D, N},
    {K::Backslash, "Backslash", 0x31, 0x2B, false, "backslash", 0x2B5C, 0x2B7C, 0x2B1C, N},

    {K::CapsLock, "CapsLock", 0x39, 0x3A, false, "Caps_Lock", N, N, N, N},
    Letter(K::KeyA, "KeyA", 0x04, 0x1E, 'a', "a"),
    Letter(K::KeyS, "KeyS", 0x16, 0x1F, 's', "s"),
    Letter(K::KeyD, "KeyD", 0x07, 0x20, 'd', "d"),
    Letter(K::KeyF, "KeyF", 0x09, 0x21, 'f', "f"),
    Letter(K::KeyG, "KeyG", 0x0A, 0x22, 'g', "g"),
    Letter(K::KeyH, "KeyH", 0x0B, 0x23, 'h', "h"),
    Letter(K::KeyJ, "KeyJ", 0x0D, 0x24, 'j', "j"),
    Letter(K::KeyK, "KeyK", 0x0E, 0x25, 'k', "k"),
    Letter(K::KeyL, "KeyL", 0x0F, 0x26, 'l', "l"),
    {K::Semicolon, "Semicolon", 0x33, 0x27, false, "semicolon", 0x273B, 0x273A, N, N},
    {K::Quote, "Quote", 0x34, 0x28, false, "apostrophe", 0x2827, 0x2822, N, N},
    {K::Enter, "Enter", 0x28, 0x1C, false, "Return", 0x1C0D, 0x1C0D, 0x1C0A, N},

    {K::ShiftLeft, "ShiftLeft", 0xE1, 0x2A, false, "Shift_L", N, N, N, N},
    Letter(K::KeyZ, "KeyZ", 0x1D, 0x2C, 'z', "z"),
    Letter(K::KeyX, "KeyX", 0x1B, 0x2D, 'x', "x"),
    Letter(K::KeyC, "KeyC", 0x06, 0x2E, 'c', "c"),
    Letter(K::KeyV, "KeyV", 0x19, 0x2F, 'v', "v"),
    Letter(K::KeyB, "KeyB", 0x05, 0x30, 'b', "b"),
    Letter(K::KeyN, "KeyN", 0x11, 0x31, 'n', "n"),
    Letter(K::KeyM, "KeyM", 0x10, 0x32, 'm', "m"),
    {K::Comma, "Comma", 0x36, 0x33, false, "comma", 0x332C, 0x333C, N, N},
    {K::Period, "Period", 0x37, 0x34, false, "period", 0x342E, 0x343E, N, N},
    {K::Slash, "Slash", 0x38, 0x35, false, "slash", 0x352F, 0x353F, N, N},
    {K::ShiftRight, "ShiftRight", 0xE5, 0x36, false, "Shift_R", N, N, N, N},

    {K::ControlLeft, "ControlLeft", 0xE0, 0x1D, false, "Control_L", N, N, N, N},
    {K::AltLeft, "AltLeft", 0xE2, 0x38, false, "Alt_L", N, N, N, N},
    {K::Space, "Space", 0x2C, 0x39, false, "space", 0x3920, 0x3920, 0x3920, 0x3920},
    {K::AltRight, "AltRight", 0xE6, 0x38, true, "Alt_R", N, N, N, N},
    {K::ControlRight, "ControlRight", 0xE4, 0x1D, true, "Control_R", N, N, N, N},

    // Print Screen prints; with Ctrl it is a key of its own.
    {K::PrintScreen, "PrintScreen", 0x46, 0x37, true, "Print", N, N, Ext(0x72), N},
    {K::ScrollLock, "ScrollLock", 0x47, 0x46, false, "Scroll_Lock", N, N, N, N},
    // Ctrl+Break puts an empty word into the buffer: 0, then 0.
    {K::Pause, "Pause", 0x48, 0x45, false, "Pause", N, N, 0x0000, N},

    // The grey cursor block: Num Lock and Shift leave it alone.
    {K::Insert, "Insert", 0x49, 0x52, true, "Insert", Ext(0x52), Ext(0x52), N, N},
    {K::Home, "Home", 0x4A, 0x47, true, "Home", Ext(0x47), Ext(0x47), Ext(0x77), N},
    {K::PageUp, "PageUp", 0x4B, 0x49, true, "Prior", Ext(0x49), Ext(0x49), Ext(0x84), N},
    {K::Delete, "Delete", 0x4C, 0x53, true, "Delete", Ext(0x53), Ext(0x53), N, N},
    {K::End, "End", 0x4D, 0x4F, true, "End", Ext(0x4F), Ext(0x4F), Ext(0x75), N},
    {K::PageDown, "PageDown", 0x4E, 0x51, true, "Next", Ext(0x51), Ext(0x51), Ext(0x76), N},
    {K::ArrowUp, "ArrowUp", 0x52, 0x48, true, "Up", Ext(0x48), Ext(0x48), N, N},
    {K::ArrowLeft, "ArrowLeft", 0x50, 0x4B, true, "Left", Ext(0x4B), Ext(0x4B), Ext(0x73), N},
    {K::ArrowDown, "ArrowDown", 0x51, 0x50, true, "Down", Ext(0x50), Ext(0x50), N, N},
    {K::ArrowRight, "ArrowRight", 0x4F, 0x4D, true, "Right", Ext(0x4D), Ext(0x4D), Ext(0x74), N},

    // The keypad. Alt with its digits composes a character code on a PC;
    // that is left out, so Alt with a keypad key gives nothing.
    {K::NumLock, "NumLock", 0x53, 0x45, true, "Num_Lock", N, N, N, N},
    {K::NumpadDivide, "NumpadDivide", 0x54, 0x35, true, "KP_Divide", 0x352F, 0x352F, N, N},
    {K::NumpadMultiply, "NumpadMultiply", 0x55, 0x37, false, "KP_Multiply", 0x372A, 0x372A, N, N},
    {K::NumpadSubtract, "NumpadSubtract", 0x56, 0x4A, false, "KP_Subtract", 0x4A2D, 0x4A2D, N, N},
    {K::NumpadAdd, "NumpadAdd", 0x57, 0x4E, false, "KP_Add", 0x4E2B, 0x4E2B, N, N},
    {K::NumpadEnter, "NumpadEnter", 0x58, 0x1C, true, "KP_Enter", 0x1C0D, 0x1C0D, 0x1C0A, N},
    {K::Numpad1, "Numpad1", 0x59, 0x4F, false, "KP_1", Ext(0x4F), 0x4F31, Ext(0x75), N, Kind::Keypad},
    {K::Numpad2, "Numpad2", 0x5A, 0x50, false, "KP_2", Ext(0x50), 0x5032, N, N, Kind::Keypad},
    {K::Numpad3, "Numpad3", 0x5B, 0x51, false, "KP_3", Ext(0x51), 0x5133, Ext(0x76), N, Kind::Keypad},
    {K::Numpad4, "Numpad4", 0x5C, 0x4B, false, "KP_4", Ext(0x4B), 0x4B34, Ext(0x73), N, Kind::Keypad},
    {K::Numpad5, "Numpad5", 0x5D, 0x4C, false, "KP_5", N, 0x4C35, N, N, Kind::Keypad},
    {K::Numpad6, "Numpad6", 0x5E, 0x4D, false, "KP_6", Ext(0x4D), 0x4D36, Ext(0x74), N, Kind::Keypad},
    {K::Numpad7, "Numpad7", 0x5F, 0x47, false, "KP_7", Ext(0x47), 0x4737, Ext(0x77), N, Kind::Keypad},
    {K::Numpad8, "Numpad8", 0x60, 0x48, false, "KP_8", Ext(0x48), 0x4838, N, N, Kind::Keypad},
    {K::Numpad9, "Numpad9", 0x61, 0x49, false, "KP_9", Ext(0x49), 0x4939, Ext(0x84), N, Kind::Keypad},
    {K::Numpad0, "Numpad0", 0x62, 0x52, false, "KP_0", Ext(0x52), 0x5230, N, N, Kind::Keypad},
    {K::NumpadDecimal, "NumpadDecimal", 0x63, 0x53, false, "KP_Decimal", Ext(0x53), 0x532E, N, N, Kind::Keypad},
};

// NoKey takes the value 0 and has no row, so Count is one more than the number of real keys.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(PcKey::Count) - 1;
static_assert(std::size(kRows) == kKeyCount, "every key has one row");

// Rows in the order of the enumeration, so a key finds its row at once.
constexpr bool RowsInKeyOrder()
{
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        // Row 0 must hold the key with value 1, Escape, because NoKey comes before it.
        if (static_cast<std::size_t>(kRows[i].key) != i + 1) return false;
    }
    return true;
}
// RowOf indexes without comparing keys, so a row out of place would quietly give another key's
// bytes; this stops the build instead.
static_assert(RowsInKeyOrder(), "rows follow the order of PcKey");

// Gives null for NoKey, Count or any value beyond them, so callers must test the result. Escape,
// value 1, finds row 0.
const KeyRow* RowOf(PcKey key)
{
    const auto index = static_cast<std::size_t>(key);
    return index >= 1 && index <= kKeyCount ? &kRows[index - 1] : nullptr;
}

// Returns the first row's key that the predicate accepts, in table order, or NoKey when none does.
template <typename Match>
PcKey FindKey(Match match)
{
    for (const KeyRow& row : kRows) {
        if (match(row)) return row.key;
    }
    return PcKey::NoKey;
}

}  // namespace

// Picks one word from the key's row by the modifiers, then splits it into what the program reads.
// Numpad7 with Num Lock on takes the shifted word 0x4737 and gives the single byte 55, '7'; with
// Num Lock off it takes 0x4700 and gives 0, 71.
PcKeyBytes BytesForKey(PcKey key, PcModifiers modifiers)
{
    const KeyRow* row = RowOf(key);
    if (row == nullptr) return {};
    // The BIOS looks at Alt first, then Ctrl, then the shift state.
    std::uint16_t word = row->normal;
    // Alt wins when Ctrl is held too, and in both of these branches Shift and the locks are
    // ignored: Ctrl+Alt+A reads as Alt+A.
    if (modifiers.alt) {
        word = row->alt;
    } else if (modifiers.ctrl) {
        word = row->ctrl;
    } else {
        bool shifted = modifiers.shift;
        // Shift and Caps Lock cancel each other: with both, KeyA gives 'a' again.
        if (row->kind == Kind::Letter && modifiers.capsLock) shifted = !shifted;
        // Shift under Num Lock likewise brings back the cursor keys: Numpad8 gives 0, 72 instead
        // of '8'.
        if (row->kind == Kind::Keypad && modifiers.numLock) shifted = !shifted;
        word = shifted ? row->shifted : row->normal;
    }
    // Must come before the split, or the marker's low byte would go out as character 255.
    if (word == kDropped) return {};
    const auto character = static_cast<std::uint8_t>(word & 0xFF);
    // The scan code is lost here, so Enter and NumpadEnter both read as 13. The second array
    // element is only filler, as the count is 1.
    if (character != 0) return {1, {character, 0}};
    // The leading 0 tells the program that a scan code follows. Ctrl+2, 0x0300, gives 0, 3.
    return {2, {0, static_cast<std::uint8_t>(word >> 8)}};
}

// The match is exact and case-sensitive: "KeyA" is found, "keya" gives NoKey.
PcKey PcKeyFromCode(std::string_view code)
{
    return FindKey([code](const KeyRow& row) { return row.code == code; });
}

// The view points at a string literal in the table, so it stays valid for the whole run.
std::string_view CodeOfPcKey(PcKey key)
{
    const KeyRow* row = RowOf(key);
    return row != nullptr ? row->code : std::string_view{};
}

// Expects the bare usage number from the keyboard page, without the page: 0x04 is KeyA, 0xE1 the
// left Shift.
PcKey PcKeyFromUsbUsage(std::uint16_t usage)
{
    return FindKey([usage](const KeyRow& row) { return row.usbUsage == usage; });
}

PcKey PcKeyFromScanCode(std::uint8_t set1ScanCode, bool extended)
{
    // Windows has Num Lock and Pause the other way round from the keyboard.
    if (set1ScanCode == 0x45) return extended ? PcKey::NumLock : PcKey::Pause;
    // Both parts must agree: 0x47 is Numpad7 when plain and Home when extended.
    return FindKey([=](const KeyRow& row) {
        return row.scanCode == set1ScanCode && row.extended == extended && row.key != PcKey::NumLock &&
               row.key != PcKey::Pause;
    });
}

// These names often differ from the code names, as "Prior" for PageUp, so the two can't be
// swapped.
std::string_view XKeysymOfPcKey(PcKey key)
{
    const KeyRow* row = RowOf(key);
    return row != nullptr ? row->xKeysym : std::string_view{};
}
