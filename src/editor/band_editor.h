#pragma once
#include <cstdint>

// Scan codes and characters the editor acts on.
enum KeyCode : std::uint8_t {
    kKeyEnter = 13,
    kKeyEsc = 27,
    kKeySpace = 32,
    kKeyUp = 72,
    kKeyLeft = 75,
    kKeyRight = 77,
    kKeyDown = 80,
    kKeyDel = 83,
};

struct EditorState {
    std::uint8_t currentBand = 0;    // 1-5
    std::uint8_t currentColour = 0;  // 1-12
    std::uint8_t lastKey = 0;
};
extern EditorState editor;

// The program's only interactive loop; returns when the user presses Esc.
void EditBands();
void ResetEditor();
