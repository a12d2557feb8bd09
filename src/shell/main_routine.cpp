#include "shell/main_routine.h"

#include "decoder/message_box.h"
#include "decoder/result.h"
#include "editor/band_editor.h"
#include "editor/band_registers.h"
#include "font/upper_font_hook.h"
#include "pc/bios_vectors.h"
#include "pc/graphics.h"
#include "pc/program_exit.h"
#include "pc/services.h"
#include "scene/bands_cursor.h"
#include "scene/clear_area.h"
#include "scene/layout.h"
#include "scene/static_scene.h"
#include "shell/shell.h"

namespace {

void ChangePalette()
{
    SetPalette(0, 8);   // the background: dark blue
    SetPalette(8, 38);  // orange
    SetPalette(3, 39);  // light pink, the resistor body
    SetPalette(13, 21); // dull violet
}

void MainRoutine()
{
    // The glyph table goes in before the driver is registered: registration
    // takes the table from the vector.
    HookUpperFont(kInstallUpperFont);
    OpenGraphicsAndDrawScene();
    EditBands();
    // Background 0 puts black back into entry 0: the screen turns black.
    ClearArea(0, 0, layout.maxX, layout.maxY, 0, 0);
    CloseGraph();
    HookUpperFont(kRestoreUpperFont);
    RestoreCrtMode();
}

}  // namespace

void OpenGraphicsAndDrawScene()
{
    OpenGraphics();
    ComputeLayout(GetMaxX(), GetMaxY());
    DrawTitleFrame();
    DrawHelpPanel();
    ChangePalette();
    DrawResistor();
    DrawLegend();
}

void ResetProgramState()
{
    // Each module puts back its own state, beside its globals.
    for (void (*reset)() : {ResetGraphics, ResetServices, ResetBiosVectorLog, ResetUpperFontHook, ResetLayout,
                            ResetBandsAndCursor, ResetEditor, ResetBandRegisters, ResetMessageBox, ResetResult}) {
        reset();
    }
}

int RunProgram(Host& host)
{
    ResetProgramState();
    SetCurrentHost(&host);
    int status = 0;
    try {
        MainRoutine();
    } catch (const ProgramExit& stop) {
        // The graphics interface stopped the program: the glyph vector still
        // goes back to what it was.
        if (UpperFontInstalled()) HookUpperFont(kRestoreUpperFont);
        status = stop.status;
    }
    SetCurrentHost(nullptr);
    return status;
}
