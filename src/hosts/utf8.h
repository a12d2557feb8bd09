#pragma once
// The tree's one UTF-8 decoder lives under the program, where the program
// and the hosts both reach it; this name stays for the X11 title code until
// it includes pc/utf8.h itself.
#include "pc/utf8.h"
