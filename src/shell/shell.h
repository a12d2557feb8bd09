#pragma once
#include <cstdint>

// Registers the display driver and enters the best graphics mode. A refused
// driver is reported on the console and the start-up goes on.
void OpenGraphics();
