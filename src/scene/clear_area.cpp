/*
 * Clears a screen rectangle, setting viewport and background first because ClearViewPort depends
 * on both.
 */
#include "scene/clear_area.h"

#include "pc/graphics.h"

void ClearArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour,
               std::int16_t background)
{
    SetViewPort(x1, y1, x2, y2, true);
    SetColor(colour);
    SetBkColor(background);
    ClearViewPort();
}
