#pragma once
// The key bytes typed but not read yet, in order, and the pointer presses
// among them. A held key's autorepeat joins the queue only while nothing else
// waits in it, so the program never falls behind a held key: releasing it
// stops its effect at once. Distinct presses are always kept, however fast
// they come.
//
// A pointer press stays a point until everything before it has been read:
// its bytes depend on where the cursor stands and whether a box is shown,
// which only the bytes before it decide.
//
// Once the window is closed every further byte is Esc: it closes any open
// box and then leaves the editor, so the run ends in order, as if the user
// had pressed Esc, and the program's status is that of Esc.
#include <cstdint>
#include <deque>

#include "hosts/pc_keyboard.h"
#include "hosts/pointer.h"

class KeyQueue {
public:
    using PressTranslation = PressBytes (*)(PicturePoint);
    explicit KeyQueue(PressTranslation translate = KeysForPress) : translate_(translate) {}

    static constexpr std::uint8_t kEsc = 27;

    void Press(PcKeyBytes bytes, bool autorepeat);  // both ignored once closed
    void PressAt(PicturePoint point);
    // A press on one of the page's controls, turned into bytes at its turn
    // as a point is; a colour's is followed by the next band after it.
    void PressControl(ControlPress press);
    // Both turn the pointer presses that have come to the front into bytes:
    // call them only where the program reads its next byte.
    bool Empty();
    std::uint8_t Pop();  // the oldest byte, or Esc once closed; only when Ready
    // The window has gone: what waits is dropped, and from now on every
    // byte read is Esc.
    void Close();
    bool Closed() const { return closed_; }
    // A byte can be read without waiting: one waits, or the window is closed.
    bool Ready() { return closed_ || !Empty(); }

private:
    enum class Kind : std::uint8_t { Byte, Point, Control };
    struct Entry {
        Kind kind;
        std::uint8_t byte;
        PicturePoint point;
        ControlPress control;
    };
    void SettleFront();

    PressTranslation translate_;
    std::deque<Entry> entries_;
    bool closed_ = false;
};
