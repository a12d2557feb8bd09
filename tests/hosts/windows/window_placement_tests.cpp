// Where the Windows program's window opens and how small it may get, on
// screens of several sizes: the largest whole multiple that fits, centred
// on the work area, further copies stepped down and right and never on top
// of one another, and a 640x480 client area at least wherever there is room.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hosts/windows/window_placement.h"

void PrintTo(const PlacementPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
void PrintTo(const PlacementRect& r, std::ostream* out)
{
    *out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

// Windows 10's frame around a resizable window with a caption at 100 %.
constexpr FrameSize kFrame{16, 39};
constexpr int kCaption = 23;

struct ScaleCase {
    PlacementRect work;
    int scale;
};

TEST(WindowPlacement, LargestWholeMultipleWhoseWindowFitsTheWorkArea)
{
    const std::vector<ScaleCase> cases = {
        {{0, 0, 1920, 1040}, 2},      // 1080p less a taskbar: 1296x999 fits, 1936x1479 does not
        {{0, 0, 1920, 1080}, 2},
        {{0, 0, 1295, 1040}, 1},      // one pixel too narrow for 2x
        {{0, 0, 1296, 999}, 2},       // exactly 2x and its frame
        {{0, 0, 1296, 998}, 1},
        {{0, 0, 3840, 2100}, 4},
        {{0, 0, 800, 600}, 1},
        {{0, 0, 640, 400}, 1},        // not even 1x fits: 1x all the same
        {{0, 0, 16000, 12000}, 16},   // the largest there is
        {{0, 0, 7680, 4280}, 8},      // an 8K screen less a taskbar
        {{-1920, 0, 0, 1040}, 2},     // a monitor left of the primary one
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.work.Width()) + "x" + std::to_string(c.work.Height()));
        EXPECT_EQ(WindowScale(c.work, kFrame), c.scale);
    }
}

TEST(WindowPlacement, FirstWindowIsCentredOnTheWorkArea)
{
    const PlacementRect work{0, 0, 1920, 1040};
    EXPECT_EQ(PlaceWindow(work, kFrame, 2, {}, kCaption), (PlacementRect{312, 20, 312 + 1296, 20 + 999}));
    // A work area that does not start at the screen's corner (a taskbar on
    // the left or top, a second monitor) is centred on all the same.
    const PlacementRect shifted{-1920, 40, 0, 1080};
    EXPECT_EQ(PlaceWindow(shifted, kFrame, 1, {}, kCaption),
              (PlacementRect{-1920 + 632, 40 + 260, -1920 + 632 + 656, 40 + 260 + 519}));
    // Windows of other programs do not move it: only the corners given are ours.
    EXPECT_EQ(PlaceWindow(work, kFrame, 2, {{0, 0}, {100, 100}}, kCaption).left, 312);
}

TEST(WindowPlacement, FurtherCopiesStepDownAndRightAndNeverLandOnOneAnother)
{
    // 2x on 1920x1040 leaves 20 px below the window: one caption further
    // would leave the work area, so the second copy starts again at its
    // corner, and the copies after it step on from there.
    const PlacementRect work{0, 0, 1920, 1040};
    const std::vector<PlacementPoint> corners = {{312, 20}, {0, 0}, {23, 23}, {46, 46}, {69, 69}};
    std::vector<PlacementPoint> taken;
    for (const PlacementPoint& corner : corners) {
        SCOPED_TRACE("copy " + std::to_string(taken.size() + 1));
        const PlacementRect placed = PlaceWindow(work, kFrame, 2, taken, kCaption);
        EXPECT_EQ((PlacementPoint{placed.left, placed.top}), corner);
        EXPECT_EQ(placed.Width(), 1296);
        EXPECT_EQ(placed.Height(), 999);
        taken.push_back({placed.left, placed.top});
    }
    // A copy closed in between: its place is the next one's.
    EXPECT_EQ(PlaceWindow(work, kFrame, 2, {{312, 20}, {0, 0}, {46, 46}}, kCaption).left, 23);
    EXPECT_EQ(PlaceWindow(work, kFrame, 2, {{0, 0}}, kCaption).left, 312);
    // Where there is room below, the second copy is one caption further.
    const PlacementRect taller{0, 0, 1920, 1080};
    EXPECT_EQ(PlaceWindow(taller, kFrame, 2, {{312, 40}}, kCaption), (PlacementRect{335, 63, 335 + 1296, 63 + 999}));
}

TEST(WindowPlacement, WindowAsLargeAsTheWorkAreaStillOpensOffTheFirst)
{
    // 2x with its frame exactly fills this work area: no room to step
    // within it, so the second copy goes past its edge rather than on top.
    const PlacementRect work{0, 0, 1296, 999};
    const PlacementRect first = PlaceWindow(work, kFrame, 2, {}, kCaption);
    EXPECT_EQ(first, (PlacementRect{0, 0, 1296, 999}));
    const PlacementRect second = PlaceWindow(work, kFrame, 2, {{0, 0}}, kCaption);
    EXPECT_EQ(second.left, kCaption);
    EXPECT_EQ(second.top, kCaption);
    // A window larger than its work area keeps its caption on it.
    const PlacementRect tiny{0, 0, 600, 400};
    EXPECT_EQ(PlaceWindow(tiny, kFrame, 1, {}, kCaption).left, 0);
    EXPECT_EQ(PlaceWindow(tiny, kFrame, 1, {}, kCaption).top, 0);
}

TEST(WindowPlacement, ClientAreaNoSmallerThan640x480WhereTheWorkAreaHasRoom)
{
    EXPECT_EQ(MinimumWindowSize({0, 0, 1920, 1040}, kFrame), (PlacementPoint{656, 519}));
    EXPECT_EQ(MinimumWindowSize({0, 0, 656, 519}, kFrame), (PlacementPoint{656, 519}));
    // A work area too small for that: as small as the work area, no smaller.
    EXPECT_EQ(MinimumWindowSize({0, 0, 640, 480}, kFrame), (PlacementPoint{640, 480}));
    EXPECT_EQ(MinimumWindowSize({0, 0, 800, 500}, kFrame), (PlacementPoint{656, 500}));
}

}  // namespace
