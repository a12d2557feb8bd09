#pragma once
// The key bytes typed but not read yet, in order. A held key's autorepeat
// joins the queue only while nothing else waits in it, so the program never
// falls behind a held key: releasing it stops its effect at once. Distinct
// presses are always kept, however fast they come.
#include <cstdint>
#include <deque>

#include "hosts/pc_keyboard.h"

class KeyQueue {
public:
    void Press(PcKeyBytes bytes, bool autorepeat);
    bool Empty() const { return bytes_.empty(); }
    std::uint8_t Pop();  // the oldest byte; the queue must not be empty
    void Clear() { bytes_.clear(); }

private:
    std::deque<std::uint8_t> bytes_;
};
