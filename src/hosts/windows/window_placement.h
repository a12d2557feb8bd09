#pragma once
// Where the window opens and how small it may get, worked out from the work
// area (the screen less the taskbar) and the size the frame adds to the
// client area, so the rules can be checked on any screen.
#include <vector>

struct PlacementRect {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PlacementRect&) const = default;
};

struct FrameSize {
    int width, height;  // what the frame and caption add to the client area
};

struct PlacementPoint {
    int x, y;
    bool operator==(const PlacementPoint&) const = default;
};

// The largest whole multiple of 640x480 whose window fits the work area, or
// 1 where none does (StartingScale, the same on every host).
int WindowScale(const PlacementRect& work, FrameSize frame);

// The window's outer rectangle at `scale`: centred on the work area, unless
// a window of ours already has its top left corner there; then moved down
// and right by `step` (the caption's height) until it lands on a free place,
// going on from the work area's top left corner where it would leave the
// work area.
PlacementRect PlaceWindow(const PlacementRect& work, FrameSize frame, int scale, const std::vector<PlacementPoint>& taken,
                          int step);

// The smallest outer size a drag may give the window: a 640x480 client area,
// or the whole work area where that is smaller (SmallestClientArea).
PlacementPoint MinimumWindowSize(const PlacementRect& work, FrameSize frame);
