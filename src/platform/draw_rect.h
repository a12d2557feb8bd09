#pragma once
// Where the picture goes in a window of any size: the largest 4:3 rectangle
// that fits, centred, with black bars around it. A window of a whole multiple
// of 640x480 gets the picture at exactly that multiple.
struct DrawRect {
    int x, y, w, h;
    bool operator==(const DrawRect&) const = default;
};

DrawRect FitPicture(int windowW, int windowH);
