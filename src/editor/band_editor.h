#pragma once
#include <cstdint>

#include "editor/editor_keys.h"

struct EditorState {
    std::uint8_t currentBand = 0;    // 1-5
    std::uint8_t currentColour = 0;  // 1-12
    std::uint8_t lastKey = 0;
};
extern EditorState editor;

// The program's only interactive loop; returns when the user presses Esc.
void EditBands();
void ResetEditor();
