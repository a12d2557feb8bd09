/*
 * Sizes a window from the room a screen has left once the frame is taken off.
 */
#include "hosts/window_size.h"

#include <algorithm>

#include "hosts/draw_rect.h"

int StartingScale(WindowSize area, WindowSize frame)
{
    for (int scale = kLargestScale; scale > 1; --scale) {
        if (kShownWidth * scale + frame.width <= area.width && kShownHeight * scale + frame.height <= area.height) {
            return scale;
        }
    }
    return 1;
}

WindowSize SmallestClientArea(WindowSize area, WindowSize frame)
{
    // The outer max keeps each side at least 1 where the frame alone is larger than the area.
    return {std::max(1, std::min(kShownWidth, area.width - frame.width)),
            std::max(1, std::min(kShownHeight, area.height - frame.height))};
}
