#pragma once
// Which pixel of the picture a point of a window or a canvas shows, through
// the same fit the picture is drawn with: the rectangle it fills and the
// nearest-neighbour scaling into it. Points on the bars count for nothing.
#include <optional>

#include "hosts/draw_rect.h"
#include "hosts/pointer.h"

std::optional<PicturePoint> PicturePointAt(const DrawRect& shown, int windowX, int windowY, int frameWidth,
                                           int frameHeight);
