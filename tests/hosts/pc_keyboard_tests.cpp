// The PC key table: the bytes a PC keyboard's BIOS reading gives for a key
// and its modifiers, the keys it drops, and the look-ups every host uses.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hosts/pc_keyboard.h"

namespace {

// Checks the PC key table from both ends: the bytes that a key and its held modifiers come to, and
// the key that a code name, a USB usage or a scan code stands for. The byte cases run as one
// parameterised test, an empty list marking a key that is dropped. The later tests turn raw
// modifier bits into PcModifiers through a set of masks, first alone and then on into BytesForKey,
// so the two steps are checked both apart and joined.
std::vector<std::uint8_t> Bytes(PcKey key, PcModifiers modifiers = {})
{
    const PcKeyBytes typed = BytesForKey(key, modifiers);
    // Only the first count bytes are taken, so the length is compared as well: Alt+A comes out as
    // {0, 30}, and a key that types nothing as an empty list.
    return {typed.bytes.begin(), typed.bytes.begin() + typed.count};
}

// Each of these holds one modifier alone; the cases that need two at once, such as Ctrl+Shift+A,
// write them out in place.
constexpr PcModifiers kShift{.shift = true};
constexpr PcModifiers kCtrl{.ctrl = true};
constexpr PcModifiers kAlt{.alt = true};
constexpr PcModifiers kNumLock{.numLock = true};
constexpr PcModifiers kCapsLock{.capsLock = true};

struct KeyCase {
    const char* name;
    PcKey key;
    PcModifiers modifiers;
    // One byte for a character or control code, two for a 0 and the scan code, none for a dropped
    // key. Ctrl+Break's {0, 0} is therefore not the same as the empty list for Pause alone.
    std::vector<std::uint8_t> bytes;
};

class PcKeyboardBytes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PcKeyboardBytes, AreThoseOfAPcKeyboard)
{
    // The case's name goes into the message, since the key and byte values alone would not tell a
    // reader which row of the table failed.
    EXPECT_EQ(Bytes(GetParam().key, GetParam().modifiers), GetParam().bytes) << GetParam().name;
}

// Values as the BIOS keyboard reading gives them on a PC.
INSTANTIATE_TEST_SUITE_P(
    Keys, PcKeyboardBytes,
    ::testing::Values(
        // The program's own keys.
        KeyCase{"Esc", PcKey::Escape, {}, {27}}, KeyCase{"Enter", PcKey::Enter, {}, {13}},
        KeyCase{"Space", PcKey::Space, {}, {32}}, KeyCase{"Up", PcKey::ArrowUp, {}, {0, 72}},
        KeyCase{"Left", PcKey::ArrowLeft, {}, {0, 75}}, KeyCase{"Right", PcKey::ArrowRight, {}, {0, 77}},
        KeyCase{"Down", PcKey::ArrowDown, {}, {0, 80}}, KeyCase{"Del", PcKey::Delete, {}, {0, 83}},
        KeyCase{"keypad Enter", PcKey::NumpadEnter, {}, {13}},
        // Keys without a character code: 0, then the scan code.
        KeyCase{"Home", PcKey::Home, {}, {0, 71}}, KeyCase{"End", PcKey::End, {}, {0, 79}},
        KeyCase{"PgUp", PcKey::PageUp, {}, {0, 73}}, KeyCase{"PgDn", PcKey::PageDown, {}, {0, 81}},
        KeyCase{"Ins", PcKey::Insert, {}, {0, 82}}, KeyCase{"F1", PcKey::F1, {}, {0, 59}},
        KeyCase{"F10", PcKey::F10, {}, {0, 68}}, KeyCase{"Shift+F1", PcKey::F1, kShift, {0, 84}},
        KeyCase{"Ctrl+F1", PcKey::F1, kCtrl, {0, 94}}, KeyCase{"Alt+F10", PcKey::F10, kAlt, {0, 113}},
        KeyCase{"Alt+A", PcKey::KeyA, kAlt, {0, 30}}, KeyCase{"Alt+M", PcKey::KeyM, kAlt, {0, 50}},
        KeyCase{"Alt+1", PcKey::Digit1, kAlt, {0, 120}}, KeyCase{"Alt+=", PcKey::Equal, kAlt, {0, 131}},
        KeyCase{"Ctrl+Home", PcKey::Home, kCtrl, {0, 119}}, KeyCase{"Ctrl+Left", PcKey::ArrowLeft, kCtrl, {0, 115}},
        KeyCase{"Ctrl+PgUp", PcKey::PageUp, kCtrl, {0, 132}}, KeyCase{"Shift+Tab", PcKey::Tab, kShift, {0, 15}},
        KeyCase{"Ctrl+2", PcKey::Digit2, kCtrl, {0, 3}},
        // Characters and control codes.
        KeyCase{"a", PcKey::KeyA, {}, {'a'}}, KeyCase{"Shift+A", PcKey::KeyA, kShift, {'A'}},
        KeyCase{"Caps Lock a", PcKey::KeyA, kCapsLock, {'A'}},
        KeyCase{"Caps Lock Shift+a", PcKey::KeyA, {.shift = true, .capsLock = true}, {'a'}},
        KeyCase{"Caps Lock leaves digits", PcKey::Digit1, kCapsLock, {'1'}},
        KeyCase{"Ctrl+A", PcKey::KeyA, kCtrl, {1}}, KeyCase{"Ctrl+Z", PcKey::KeyZ, kCtrl, {26}},
        KeyCase{"Ctrl+Shift+A", PcKey::KeyA, {.shift = true, .ctrl = true}, {1}},
        KeyCase{"Ctrl+[", PcKey::BracketLeft, kCtrl, {27}}, KeyCase{"Ctrl+Enter", PcKey::Enter, kCtrl, {10}},
        KeyCase{"Ctrl+Backspace", PcKey::Backspace, kCtrl, {127}}, KeyCase{"Shift+2", PcKey::Digit2, kShift, {'@'}},
        KeyCase{"Shift+`", PcKey::Backquote, kShift, {'~'}}, KeyCase{"Tab", PcKey::Tab, {}, {9}},
        KeyCase{"Backspace", PcKey::Backspace, {}, {8}}, KeyCase{"Alt+Space", PcKey::Space, kAlt, {32}},
        KeyCase{"keypad /", PcKey::NumpadDivide, {}, {'/'}}, KeyCase{"keypad -", PcKey::NumpadSubtract, {}, {'-'}},
        // The keypad: Num Lock (or Shift) gives the digits, else the cursor keys.
        KeyCase{"keypad 8", PcKey::Numpad8, {}, {0, 72}}, KeyCase{"keypad 8, Num Lock", PcKey::Numpad8, kNumLock, {'8'}},
        KeyCase{"keypad 8, Shift", PcKey::Numpad8, kShift, {'8'}},
        KeyCase{"keypad 8, Num Lock and Shift", PcKey::Numpad8, {.shift = true, .numLock = true}, {0, 72}},
        KeyCase{"keypad 1, Num Lock", PcKey::Numpad1, kNumLock, {'1'}},
        KeyCase{"keypad 7, Ctrl", PcKey::Numpad7, kCtrl, {0, 119}},
        KeyCase{"keypad . ", PcKey::NumpadDecimal, {}, {0, 83}},
        KeyCase{"keypad ., Num Lock", PcKey::NumpadDecimal, kNumLock, {'.'}},
        KeyCase{"grey Up ignores Num Lock", PcKey::ArrowUp, kNumLock, {0, 72}},
        KeyCase{"grey Del with Shift", PcKey::Delete, kShift, {0, 83}},
        KeyCase{"Ctrl+Break", PcKey::Pause, kCtrl, {0, 0}},
        KeyCase{"Ctrl+Print Screen", PcKey::PrintScreen, kCtrl, {0, 114}},
        // What the reading drops.
        KeyCase{"F11", PcKey::F11, {}, {}}, KeyCase{"F12", PcKey::F12, kShift, {}},
        KeyCase{"keypad 5 without Num Lock", PcKey::Numpad5, {}, {}}, KeyCase{"Ctrl+Up", PcKey::ArrowUp, kCtrl, {}},
        KeyCase{"Ctrl+Del", PcKey::Delete, kCtrl, {}}, KeyCase{"Alt+Tab", PcKey::Tab, kAlt, {}},
        KeyCase{"Alt+Esc", PcKey::Escape, kAlt, {}}, KeyCase{"Alt+keypad 1", PcKey::Numpad1, kAlt, {}},
        KeyCase{"Ctrl+1", PcKey::Digit1, kCtrl, {}}, KeyCase{"Shift alone", PcKey::ShiftLeft, kShift, {}},
        KeyCase{"Ctrl alone", PcKey::ControlRight, kCtrl, {}}, KeyCase{"Num Lock", PcKey::NumLock, {}, {}},
        KeyCase{"Caps Lock", PcKey::CapsLock, {}, {}}, KeyCase{"Print Screen", PcKey::PrintScreen, {}, {}},
        KeyCase{"Pause", PcKey::Pause, {}, {}}, KeyCase{"no key", PcKey::NoKey, {}, {}}));

TEST(PcKeyboardLookups, EveryKeyFoundByEachOfItsNames)
{
    // These sets hold the names met so far, so that two keys sharing one show up.
    std::set<std::string> codes, keysyms;
    std::set<std::uint16_t> usages;
    std::set<int> scanCodes;
    // Walks the enumeration by number, from 1 up to but not including Count. It relies on the
    // values running without gaps, so a key added before Count is tested with no change here.
    for (int i = 1; i < static_cast<int>(PcKey::Count); ++i) {
        const auto key = static_cast<PcKey>(i);
        const std::string code(CodeOfPcKey(key));
        // A key without a code name stops the test here, as the look-up back by name below would
        // mean nothing for it.
        ASSERT_FALSE(code.empty()) << i;
        EXPECT_EQ(PcKeyFromCode(code), key) << code;
        // The second member of what insert returns is false when the name was already in the set,
        // so a name given to two keys fails at the later one.
        EXPECT_TRUE(codes.insert(code).second) << code;
        EXPECT_TRUE(keysyms.insert(std::string(XKeysymOfPcKey(key))).second) << code;
    }
    // A name that belongs to no key must come back as NoKey rather than as some neighbouring key.
    EXPECT_EQ(PcKeyFromCode("Fn"), PcKey::NoKey);
    EXPECT_EQ(PcKeyFromCode(""), PcKey::NoKey);
    // Count is one past the last key, so asking for its name tests the upper bound of the table.
    EXPECT_EQ(CodeOfPcKey(PcKey::Count), "");
}

TEST(PcKeyboardLookups, UsbUsagesAndScanCodes)
{
    struct Case {
        PcKey key;
        std::uint16_t usb;
        std::uint8_t scan;
        // Tells apart keys that share a scan code: 0x1C is Enter without the flag and the keypad's
        // Enter with it, and 0x48 is the keypad's 8 without it and the grey Up arrow with it.
        bool extended;
    };
    // USB HID keyboard usages and set-1 scan codes with the E0 flag, as
    // Windows reports them.
    const Case cases[] = {{PcKey::KeyA, 0x04, 0x1E, false},        {PcKey::Escape, 0x29, 0x01, false},
                          {PcKey::Enter, 0x28, 0x1C, false},       {PcKey::NumpadEnter, 0x58, 0x1C, true},
                          {PcKey::Delete, 0x4C, 0x53, true},       {PcKey::NumpadDecimal, 0x63, 0x53, false},
                          {PcKey::ArrowUp, 0x52, 0x48, true},      {PcKey::Numpad8, 0x60, 0x48, false},
                          {PcKey::NumLock, 0x53, 0x45, true},      {PcKey::Pause, 0x48, 0x45, false},
                          {PcKey::F12, 0x45, 0x58, false},         {PcKey::ControlRight, 0xE4, 0x1D, true},
                          {PcKey::NumpadMultiply, 0x55, 0x37, false}, {PcKey::PrintScreen, 0x46, 0x37, true}};
    for (const Case& c : cases) {
        // USB needs no such flag, as the two Enter keys have usages of their own, 0x28 and 0x58.
        EXPECT_EQ(PcKeyFromUsbUsage(c.usb), c.key) << CodeOfPcKey(c.key);
        EXPECT_EQ(PcKeyFromScanCode(c.scan, c.extended), c.key) << CodeOfPcKey(c.key);
    }
    EXPECT_EQ(PcKeyFromUsbUsage(0x64), PcKey::NoKey);  // the 102nd key is not on a 101-key keyboard
    // X has its own names for some keys, so a keysym can differ from the code name: Page Up is
    // Prior.
    EXPECT_EQ(XKeysymOfPcKey(PcKey::PageUp), "Prior");
    EXPECT_EQ(XKeysymOfPcKey(PcKey::Numpad1), "KP_1");
}

// Masks as SDL's: left and right keys on separate bits, and bits of no
// modifier (the GUI keys, AltGr) in between.
constexpr PcModifierMasks kSplitMasks{0x0003, 0x00C0, 0x0300, 0x1000, 0x2000};

TEST(PcModifierState, EachMaskGivesItsModifierAndNoOther)
{
    struct Case {
        std::uint32_t state;
        // The whole set of modifiers is compared, so a bit that also switched on a second modifier
        // would fail.
        PcModifiers expected;
    };
    // One bit of a mask is enough: 0x0001 and 0x0002 both lie in the Shift mask 0x0003, and each
    // gives Shift by itself. 0x3FFF covers all five masks, with the GUI bits set as well, and
    // gives all five modifiers.
    const Case cases[] = {
        {0x0000, {}},
        {0x0001, {.shift = true}},
        {0x0002, {.shift = true}},
        {0x0080, {.ctrl = true}},
        {0x0100, {.alt = true}},
        {0x1000, {.numLock = true}},
        {0x2000, {.capsLock = true}},
        {0x0C00 | 0x4000, {}},  // neither the GUI keys nor AltGr is a PC modifier
        {0x3FFF, {true, true, true, true, true}},
    };
    // The state is printed in hexadecimal to match the way the masks and cases are written.
    for (const Case& c : cases) EXPECT_EQ(PcModifiersFromState(c.state, kSplitMasks), c.expected) << std::hex << c.state;
    // The second set of masks has one bit for each modifier, from 1 for Shift up to 16 for Caps
    // Lock. Changing that order in kPcModifierBits breaks these cases.
    for (const Case& c : {Case{1, {.shift = true}}, Case{2, {.ctrl = true}}, Case{4, {.alt = true}},
                          Case{8, {.numLock = true}}, Case{16, {.capsLock = true}}}) {
        EXPECT_EQ(PcModifiersFromState(c.state, kPcModifierBits), c.expected) << c.state;
    }
}

TEST(PcModifierState, ReadThroughTheMasksTheKeysGiveWhatAPcGives)
{
    // Follows the path from a raw state to typed bytes: the masks pick the modifiers, and those
    // pick the bytes.
    const auto bytes = [](PcKey key, std::uint32_t state) { return BytesForKey(key, PcModifiersFromState(state, kSplitMasks)); };
    // The expected value spells out the unused second byte as 0, next to a count of 1.
    EXPECT_EQ(bytes(PcKey::KeyA, 0x0002), (PcKeyBytes{1, {'A', 0}}));   // right Shift
    EXPECT_EQ(bytes(PcKey::KeyA, 0x0040), (PcKeyBytes{1, {1, 0}}));     // left Ctrl
    EXPECT_EQ(bytes(PcKey::KeyA, 0x0200), (PcKeyBytes{2, {0, 30}}));    // right Alt
    EXPECT_EQ(bytes(PcKey::Numpad8, 0x1000), (PcKeyBytes{1, {'8', 0}}));
    // With the Num Lock bit clear the same key gives the cursor code, 72 after a 0, in place of
    // the digit above.
    EXPECT_EQ(bytes(PcKey::Numpad8, 0x0000), (PcKeyBytes{2, {0, 72}}));
}

}  // namespace
