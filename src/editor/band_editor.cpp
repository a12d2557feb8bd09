/*
 * Runs the keyboard loop in which the user picks a band and a colour and paints, clears or
 * decodes. EditBands reads a byte, Act changes the selection or the bands, and UpdateCursor
 * redraws the cursor to match. The selection lives in editor, while paintColour and paintStyle
 * hold the look for painting and are taken from the current colour again after each key. The band
 * registers decide whether a band may be painted or cleared.
 */
#include "editor/band_editor.h"

#include "decoder/decode_bands.h"
#include "editor/band_registers.h"
#include "pc/graphics.h"
#include "pc/services.h"
#include "scene/bands_cursor.h"
#include "scene/colour_table.h"
#include "scene/layout.h"

EditorState editor;

namespace {

void TakeLookOfCurrentColour()
{
    paintColour = colourTable[editor.currentColour].fillColour;
    paintStyle = colourTable[editor.currentColour].fillPattern;
}

void MoveBeep() { Beep(kMovedHz, 1); }

void CommitCurrentBand()
{
    // The cursor can stand on any band; the order of painting is enforced only here.
    if (!MayCommit(editor.currentBand)) {
        Beep(kRefusedHz, 50);
        return;
    }
    DrawBand(editor.currentBand);
    CommitBand(editor.currentBand, editor.currentColour);
    Beep(kPaintedHz, 50);
}

void ClearBandFive()
{
    if (editor.currentBand != 5 || !MayClearFifthBand()) {
        Beep(kRefusedHz, 100);
        return;
    }
    // This look serves one drawing only: UpdateCursor takes the current colour's look again before
    // the next key is read.
    paintStyle = kEmptyLookPattern;
    paintColour = kEmptyLookColour;
    DrawBand(5);
    // With band 5 gone the selection steps back to band 4, and UpdateCursor moves the cursor
    // there.
    editor.currentBand = 4;
    ClearFifthBand();
    Beep(kClearedHz, 50);
}

void Act(std::uint8_t code)
{
    switch (code) {
    case kKeyRight:
        editor.currentBand = editor.currentBand < kBandCount ? static_cast<std::uint8_t>(editor.currentBand + 1) : 1;
        MoveBeep();
        break;
    case kKeyLeft:
        editor.currentBand = editor.currentBand > 1 ? static_cast<std::uint8_t>(editor.currentBand - 1) : kBandCount;
        MoveBeep();
        break;
    case kKeyDown:
        editor.currentColour =
            editor.currentColour < kColourCount ? static_cast<std::uint8_t>(editor.currentColour + 1) : 1;
        MoveBeep();
        break;
    case kKeyUp:
        editor.currentColour =
            editor.currentColour > 1 ? static_cast<std::uint8_t>(editor.currentColour - 1) : kColourCount;
        MoveBeep();
        break;
    case kKeySpace: CommitCurrentBand(); break;
    case kKeyDel: ClearBandFive(); break;
    case kKeyEnter: DecodeBands(); break;
    default: break;  // Esc and every other code: no action of its own
    }
}

// After every byte that is not zero: erase, move, take the look, redraw.
void UpdateCursor()
{
    // DrawCursor takes no position, so the old cursor has to be erased before cursorX and cursorY
    // change.
    SetColor(0);
    DrawCursor();
    cursorX = CursorXOfBand(editor.currentBand);
    cursorY = CursorYOfColour(editor.currentColour);
    TakeLookOfCurrentColour();
    SetColor(15);
    DrawCursor();
}

}  // namespace

void EditBands()
{
    editor.currentBand = 1;
    editor.currentColour = 1;
    ResetBandCounters();
    PlaceCursorAtStart();
    TakeLookOfCurrentColour();
    SetColor(15);
    DrawCursor();
    do {
        // A zero byte starts an extended key; the byte after it is tested
        // like a byte typed alone.
        do {
            editor.lastKey = ReadKeyByte();
        } while (editor.lastKey == 0);
        Act(editor.lastKey);
        UpdateCursor();
    } while (editor.lastKey != kKeyEsc);
}

void ResetEditor() { editor = EditorState{}; }
