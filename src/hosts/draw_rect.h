#pragma once
// Where the picture goes on a window or a screen of any size. The picture
// always has the 4:3 shape of a monitor, whatever the frame's mode: 640x480
// and 640x350 frames both fill a 640x480 area at 1x.
struct DrawRect {
    int x, y, w, h;
    bool operator==(const DrawRect&) const = default;
};

constexpr int kShownWidth = 640;
constexpr int kShownHeight = 480;

// The largest 4:3 rectangle that fits, centred, with black bars around it.
// A window of a whole multiple of 640x480 gets the picture at exactly that
// multiple; other sizes give uneven pixels.
DrawRect FitPicture(int windowW, int windowH);

// The largest whole multiple of 640x480 that fits, centred on black, so every
// frame column is equally wide. An area smaller than 640x480 gets FitPicture.
DrawRect FitWholeMultiple(int areaW, int areaH);

// How a host fits the picture: in a window any 4:3 size; in full screen
// whole pixels unless the user asked to fill the screen.
enum class PictureFit { Fill, WholePixels };

// The picture's rectangle in a window (or screen) of that size: every host
// draws with it and maps a window point back to the picture through it.
DrawRect PictureRect(int windowW, int windowH, PictureFit fit);

// How frame pixels become device pixels.
enum class PictureFilter {
    Nearest,  // every frame pixel a solid block (whole multiples, EGA rows, below 1x)
    Sharp,    // solid cores, with at most one blended device pixel between two
};

// The picture's rectangle and how it is filled.
struct PicturePlace {
    DrawRect rect{};
    PictureFilter filter = PictureFilter::Nearest;
    bool operator==(const PicturePlace&) const = default;
};

// What the user asked for (--scaling): whole multiples always, or sharp
// scaling to the largest 4:3 fit wherever a whole multiple leaves too much
// of the space black.
enum class Scaling { Whole, Sharp };

// A whole multiple fills the space well when its width is at least this
// share of the largest 4:3 fit's: 2x on 1080p (89 %) stays, 1x on a
// 1366x768 screen (62 %) does not.
constexpr int kWellFilledPercent = 85;
constexpr bool FillsWell(int wholeWidth, int fitWidth)
{
    return static_cast<long long>(wholeWidth) * 100 >= static_cast<long long>(fitWidth) * kWellFilledPercent;
}

// The one rule every host places its picture by, in a window or on a
// screen of that size: the largest whole multiple of 640x480 where it fills
// well (or where whole multiples were asked for), nearest neighbour, as
// crisp as pixels go; elsewhere the largest 4:3 fit, sharp. `fill` (full
// screen with --stretch) takes the largest fit even where a whole multiple
// fills well. An area below 1x gets the fit, nearest neighbour.
PicturePlace PlacePicture(int areaW, int areaH, Scaling scaling, bool fill = false);

// Which frame column (or row) shows at `shown` of `shownSize` columns (or
// rows): nearest neighbour, so a frame pixel is repeated as evenly as the
// ratio allows, the repeats differing by at most one.
constexpr int ShownToFrame(int shown, int shownSize, int frameSize)
{
    return static_cast<int>(static_cast<long long>(shown) * frameSize / shownSize);
}
