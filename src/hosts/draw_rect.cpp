/*
 * Computes where the 4:3 picture goes in an area, in whole pixels, and with which filter.
 * PlacePicture compares the largest fit with the largest whole multiple and picks one of them.
 */
#include "hosts/draw_rect.h"

#include <algorithm>

DrawRect FitPicture(int windowW, int windowH)
{
    if (windowW <= 0 || windowH <= 0) return {0, 0, 0, 0};
    // The tighter side decides: 1366x768 gives min(1366, 1024) = 1024.
    const int w = std::min(windowW, windowH * 4 / 3);
    const int h = w * 3 / 4;
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

DrawRect FitWholeMultiple(int areaW, int areaH)
{
    const int scale = std::min(areaW / kShownWidth, areaH / kShownHeight);
    if (scale < 1) return FitPicture(areaW, areaH);
    const int w = kShownWidth * scale, h = kShownHeight * scale;
    return {(areaW - w) / 2, (areaH - h) / 2, w, h};
}

DrawRect PictureRect(int windowW, int windowH, PictureFit fit)
{
    return fit == PictureFit::WholePixels ? FitWholeMultiple(windowW, windowH) : FitPicture(windowW, windowH);
}

PicturePlace PlacePicture(int areaW, int areaH, Scaling scaling, bool fill)
{
    const DrawRect fit = FitPicture(areaW, areaH);
    if (fit.w < kShownWidth) return {fit, PictureFilter::Nearest};
    const DrawRect whole = FitWholeMultiple(areaW, areaH);
    // A fit that is a whole multiple itself needs no smoothing.
    if (fit.w == whole.w) return {whole, PictureFilter::Nearest};
    if (fill) return {fit, scaling == Scaling::Sharp ? PictureFilter::Sharp : PictureFilter::Nearest};
    // On 1366x768 the fit is 1024 wide and the whole multiple 640: 64000 is less than 1024 * 85 =
    // 87040, so sharp scaling takes the fit.
    if (scaling == Scaling::Whole || FillsWell(whole.w, fit.w)) return {whole, PictureFilter::Nearest};
    return {fit, PictureFilter::Sharp};
}
