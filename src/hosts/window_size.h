#pragma once
// How large a host's window opens and how small it may get, the same rules on
// every host that has windows. The picture's area is a whole multiple of
// kPictureWidth x kPictureHeight (draw_rect.h), whatever the frame's mode.
//
// The largest multiple is more than any screen holds today (an 8K screen,
// 7680x4320, takes 9): the limit only guards against absurd sizes and never
// cuts the rule "the largest that fits", and --scale takes the same range.
constexpr int kLargestScale = 16;

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The largest whole multiple (1 to kLargestScale) whose client area plus
// `frame` (what a window's frame and caption add; none where a host cannot
// know it before the window exists) fits `area`, the screen less its
// panels; 1 where none does.
int StartingScale(WindowSize area, WindowSize frame = {});

// The smallest client area a drag may leave: 1x, below which the picture's
// text breaks up, or all of `area` less `frame` where the screen has no room
// for that.
WindowSize SmallestClientArea(WindowSize area, WindowSize frame = {});
