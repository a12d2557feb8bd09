#pragma once
// A press of a mouse button, a finger or a pen on the picture becomes the key
// bytes a keyboard user would type for the same intent, so the program moves,
// sounds and draws exactly as for those keys:
// - on a band (or the column below it where the cursor's stroke runs): ← or →
//   to that band, the shorter way round as the keys wrap;
// - on a legend colour (its swatch or its text): ↑ or ↓ to it, the shorter
//   way round, then Space, which paints the band the cursor is on;
// - on the key panel's Enter or Del line: that key (its Esc line does
//   nothing: a slip of a finger must not end the program);
// - while a message box waits for its key: one byte, whatever the point;
// - anywhere else: nothing.
// Every region is worked out from the layout metrics and the colour table of
// the run, so both screen modes get the same places. The bytes depend on
// where the cursor stands, so a press is turned into bytes only when the
// program is about to read it (the key queue does that), never earlier.
#include <array>
#include <cstdint>

// A point of the picture in the current mode's pixels (640x480 or 640x350).
struct PicturePoint {
    int x = 0, y = 0;
    bool operator==(const PicturePoint&) const = default;
};

// Up to six arrows (two bytes each) and Space.
struct PressBytes {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 13> bytes{};
};

// The bytes for a press at `point` with the program as it stands now.
PressBytes KeysForPress(PicturePoint point);

// Whether a press at `point` would do anything: where the mouse pointer
// shows a hand.
bool PointActive(PicturePoint point);

// A press on one of the page's own controls names what it is for rather than
// a point; it becomes bytes at its turn, as a press on the picture does, by
// the same rules (a box waiting for its key takes one byte, whatever the
// control):
// - a band: ← or → to it, the shorter way round;
// - a colour: ↑ or ↓ to it and Space, which paints the chosen band;
// - the next band after a paint: → once the chosen band shows that colour
//   (the paint was taken) and a band stands to its right, else nothing, so
//   a refused paint leaves the cursor where it was;
// - Enter or Del: that key.
enum class Control : std::uint8_t { Band, Colour, NextBandAfterPaint, Enter, Del };
struct ControlPress {
    Control control = Control::Enter;
    int number = 0;  // the band 1-5 or the colour 1-12
};
PressBytes KeysForControl(ControlPress press);

// The byte that closes a message box under a press.
constexpr std::uint8_t kBoxClosingByte = 13;
