/*
 * Turns a window position into frame coordinates, one axis at a time.
 */
#include "hosts/picture_point.h"

std::optional<PicturePoint> PicturePointAt(const DrawRect& shown, int windowX, int windowY, int frameWidth,
                                           int frameHeight)
{
    const int x = windowX - shown.x, y = windowY - shown.y;
    // The far edges are exclusive: at width 640, x 639 counts, 640 doesn't.
    if (x < 0 || y < 0 || x >= shown.w || y >= shown.h || frameWidth <= 0 || frameHeight <= 0) return std::nullopt;
    return PicturePoint{ShownToFrame(x, shown.w, frameWidth), ShownToFrame(y, shown.h, frameHeight)};
}
