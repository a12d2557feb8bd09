#include "font/upper_font_hook.h"

#include "font/glyph_table.h"

namespace {
FarPointer savedVector;
bool installed = false;

// Offset word first, segment word second, with maskable interrupts off so no
// handler ever sees half a pointer.
void StoreUpperGlyphVector(FarPointer value)
{
    DisableInterrupts();
    WriteVectorWord(kUpperGlyphVectorAddress, value.offset);
    WriteVectorWord(kUpperGlyphVectorAddress + 2, value.segment);
    EnableInterrupts();
}
}  // namespace

void HookUpperFont(std::int16_t mode)
{
    if (mode == kInstallUpperFont) {
        savedVector = {ReadVectorWord(kUpperGlyphVectorAddress), ReadVectorWord(kUpperGlyphVectorAddress + 2)};
        MapFarBlock(kGlyphTableAddress, kUpperGlyphTable.data());
        StoreUpperGlyphVector(kGlyphTableAddress);
        installed = true;
        return;
    }
    StoreUpperGlyphVector(savedVector);
    installed = false;
}

bool UpperFontInstalled() { return installed; }

void ResetUpperFontHook()
{
    savedVector = {};
    installed = false;
}
