#pragma once
// What a screen reader says of the band editor while the user works: after
// each key the editor took, the band and the colour under the cursor by their
// legend names, a band painted, a band cleared, a key refused. The narrator
// learns what the program did from what a host sees of it (the keys it hands
// over, the tones, the boxes' texts) and reads the editor's cursor from the
// program's state; it changes nothing of the program.
#include <cstdint>
#include <string>
#include <vector>

class EditorNarrator {
public:
    // A byte the host hands to the program.
    void KeyTaken(std::uint8_t byte);
    // A tone the program starts, and the length it gets.
    void ToneOn(std::uint16_t frequencyHz);
    void ToneLength(std::uint32_t lengthMs);
    // A box's text for a screen reader: the box waits for the next key.
    void BoxShown();
    // At the program's next key wait: the sentence for the key taken last, or
    // "" where there is nothing to say (a box speaks for itself, a zero byte
    // or a key without action).
    std::string AtKeyWait();

private:
    std::uint8_t key_ = 0;
    bool keyForEditor_ = false;
    bool boxStanding_ = false;
    std::uint16_t toneHz_ = 0;
    std::uint32_t toneMs_ = 0;
};

// A colour's name as its legend line shows it ("Чёрный"), colour 1-12.
std::string ColourName(std::uint8_t colour);
// The help panel's lines as the screen shows them, blanks trimmed.
std::vector<std::string> HelpPanelText();
