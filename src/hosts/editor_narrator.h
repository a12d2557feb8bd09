#pragma once
// What a screen reader says of the band editor while the user works: after
// each key the editor took, the band chosen with the colour it shows (or
// that it is empty), the colour chosen in the legend, a band painted, a band
// cleared, a key refused, a box closed. The narrator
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
    // The same, one sentence per action: while more keys wait (the several
    // keys a tap stands for, a held key's backlog) the sentences gather, a
    // cursor move giving way to whatever comes after it; once the program
    // is about to wait with nothing left, they are said together.
    std::string Settled(bool keysWaiting);

private:
    struct Sentence {
        std::string text;
        bool move = false;  // only where the cursor went
    };
    Sentence Next();

    std::uint8_t key_ = 0;
    bool keyForEditor_ = false;
    bool boxStanding_ = false;
    bool boxClosed_ = false;
    std::vector<std::string> gathered_;
    std::string lastMove_;
    std::uint16_t toneHz_ = 0;
    std::uint32_t toneMs_ = 0;
};

// A colour's name as its legend line shows it ("Чёрный"), colour 1-12.
std::string ColourName(std::uint8_t colour);
// The help panel's lines as the screen shows them, blanks trimmed.
std::vector<std::string> HelpPanelText();
