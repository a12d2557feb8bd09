#pragma once
// The window compared with a frame of the headless host in palette terms,
// on an X server of any depth: every colour of the frame must be shown as
// one pixel value wherever it is, no two colours as the same value, and
// each value must show its colour, read back through the colormap installed
// on the screen (what a person sees), to within the visual's precision. The
// bars around the picture are black.
#include <X11/Xlib.h>

#include <string>

#include "hosts/draw_rect.h"
#include "pc/host.h"

// Empty when the window holds the frame; otherwise the first difference.
// `found` is set to what was seen either way: the colours and their pixel
// values.
std::string PaletteDifference(Display* display, Window window, const Framebuffer& frame, const Palette& palette,
                              const DrawRect& place, std::string& found);
