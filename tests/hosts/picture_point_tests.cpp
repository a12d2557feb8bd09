// Which picture pixel a window point shows, through the fit the picture is
// drawn with: every scale, the bars, full screen and the EGA rows at 4:3.
#include <gtest/gtest.h>

#include "hosts/picture_point.h"

namespace {

// Checks the way back from a window point to the frame pixel shown there, for rectangles given
// directly or worked out by the fitting functions. Each case names a rectangle, a frame height and
// a point, and says whether the point is on the picture and which pixel it shows.
struct PointCase {
    const char* what;
    DrawRect shown;
    int frameHeight;
    int windowX, windowY;
    bool inside;
    // Left empty, and not looked at, when the point is outside the picture.
    PicturePoint expected;
};

TEST(PicturePointAt, ThroughTheFitTheHostDrawsWith)
{
    // 1920x1080 holds 640x480 twice, so fullHd is 1280x960 at (320, 60): columns 320 to 1599 and
    // rows 60 to 1019.
    const DrawRect oneX{0, 0, 640, 480}, twoX{0, 0, 1280, 960}, fullHd = FitWholeMultiple(1920, 1080);
    const DrawRect wide = FitPicture(1000, 480);  // bars left and right: 640x480 at (180, 0)
    // EGA rows scale by 350/480 and round down: window row 115 gives 83.85, so row 83, as does row
    // 114.
    const PointCase cases[] = {
        {"1x, the first pixel", oneX, 480, 0, 0, true, {0, 0}},
        {"1x, the last pixel", oneX, 480, 639, 479, true, {639, 479}},
        {"1x, right of the picture", oneX, 480, 640, 10, false, {}},
        {"2x, both window pixels of one picture pixel", twoX, 480, 321, 201, true, {160, 100}},
        {"2x, the last", twoX, 480, 1279, 959, true, {639, 479}},
        {"full screen, the bar left of the picture", fullHd, 480, 319, 500, false, {}},
        {"full screen, the picture's corner", fullHd, 480, 320, 60, true, {0, 0}},
        {"full screen, its far corner", fullHd, 480, 1599, 1019, true, {639, 479}},
        {"full screen, the bar below", fullHd, 480, 900, 1020, false, {}},
        {"bars at the sides", wide, 480, 180 + 160, 126, true, {160, 126}},
        {"bars at the sides, on the left bar", wide, 480, 179, 126, false, {}},
        {"EGA at 1x: 480 rows show 350", oneX, 350, 100, 479, true, {100, 349}},
        {"EGA at 1x, a row shown twice", oneX, 350, 100, 115, true, {100, 83}},
        {"EGA at 2x", twoX, 350, 200, 232, true, {100, 84}},
        {"above the window", oneX, 480, 5, -1, false, {}},
    };
    for (const PointCase& c : cases) {
        const auto point = PicturePointAt(c.shown, c.windowX, c.windowY, 640, c.frameHeight);
        ASSERT_EQ(point.has_value(), c.inside) << c.what;
        if (point) {
            EXPECT_EQ(*point, c.expected) << c.what << ": got (" << point->x << ", " << point->y << ")";
        }
    }
}

}  // namespace
