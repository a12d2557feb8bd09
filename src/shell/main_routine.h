#pragma once
#include "pc/host.h"

// The program's whole life on the given host: start-up, the band editor,
// shutdown. Returns the exit status.
int RunProgram(Host& host);

// The start-up between the glyph hook and the band editor: graphics mode,
// the layout, the static scene with the palette changes between its parts.
void OpenGraphicsAndDrawScene();

// All program state back to zero, as at the start of a process.
void ResetProgramState();
