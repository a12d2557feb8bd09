#pragma once
#include "platform/host.h"

// The program's whole life on the given host: start-up, the band editor,
// shutdown. Returns the exit status.
int RunProgram(Host& host);

// All program state back to zero, as at the start of a process.
void ResetProgramState();
