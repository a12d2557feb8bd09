/*
 * Turns a script's letters into keys in one pass, then looks up each key's bytes; both steps
 * append to the caller's vector, so nothing already there is lost.
 */
#include "key_script.h"

namespace {

PcKey KeyOfLetter(char letter)
{
    switch (letter) {
    case 'R': return PcKey::ArrowRight;
    case 'L': return PcKey::ArrowLeft;
    case 'U': return PcKey::ArrowUp;
    case 'D': return PcKey::ArrowDown;
    case 'X': return PcKey::Delete;
    case 'S': return PcKey::Space;
    case 'E': return PcKey::Enter;
    case 'Q': return PcKey::Escape;
    // Lower-case letters land here too: 'r' is no key.
    default: return PcKey::NoKey;
    }
}

}  // namespace

bool KeyScriptKeys(std::string_view script, std::vector<PcKey>& keys)
{
    for (const char c : script) {
        if (c == ' ') continue;
        const PcKey key = KeyOfLetter(c);
        if (key == PcKey::NoKey) return false;
        keys.push_back(key);
    }
    return true;
}

bool ParseKeyScript(std::string_view script, std::vector<std::uint8_t>& bytes)
{
    std::vector<PcKey> keys;
    // A bad letter does not undo the keys before it: "RZE" still appends the bytes of R, then
    // returns false.
    const bool valid = KeyScriptKeys(script, keys);
    for (const PcKey key : keys) {
        const PcKeyBytes typed = BytesForKey(key, {});
        bytes.insert(bytes.end(), typed.bytes.begin(), typed.bytes.begin() + typed.count);
    }
    return valid;
}
