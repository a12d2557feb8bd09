/*
 * Decides how little of a window a present must repaint. Both entry points first compare the
 * target with the last one, dropping the record of shown rows on a mismatch, then turn the changed
 * frame rows into window rows.
 */
#include "hosts/row_painter.h"

void RowPainter::Track(const Framebuffer* frame, const Palette* palette, PicturePlace place, const void* image,
                       int width, int height, Scope scope)
{
    const bool samePlace = image == paintedImage_ && width == paintedWidth_ && height == paintedHeight_ &&
                           place == paintedPlace_;
    // With no frame the window goes black, so rows recorded earlier no longer match what it shows.
    if (!samePlace || scope == Scope::Whole || frame == nullptr || palette == nullptr) changedRows_.Forget();
    paintedImage_ = image;
    paintedWidth_ = width;
    paintedHeight_ = height;
    paintedPlace_ = place;
}

WindowRows RowPainter::Paint(const Framebuffer* frame, const Palette* palette, PicturePlace place,
                             const ArgbImage& image, Scope scope)
{
    Track(frame, palette, place, image.pixels, image.width, image.height, scope);
    if (frame == nullptr || palette == nullptr) {
        PaintPicture(Framebuffer{}, Palette{}, place, image);  // black until the first frame
        return {0, image.height};
    }
    const ChangedRows::Span changed = changedRows_.Take(*frame, *palette);
    if (changed.count == 0) return {};
    // A full-height change takes the whole-image path below, because painting by rows leaves the
    // bars untouched.
    if (changed.count < frame->height) {
        return PaintPictureRows(*frame, *palette, place, image, changed.first, changed.count);
    }
    PaintPicture(*frame, *palette, place, image);
    return {0, image.height};
}

WindowRows RowPainter::RowsToShow(const Framebuffer* frame, const Palette* palette, PicturePlace place, int windowW,
                                  int windowH, Scope scope)
{
    // With a null image, only size, place or scope can reveal lost pixels.
    Track(frame, palette, place, nullptr, windowW, windowH, scope);
    if (frame == nullptr || palette == nullptr) return {0, windowH};
    const ChangedRows::Span changed = changedRows_.Take(*frame, *palette);
    if (changed.count == 0) return {};
    if (changed.count < frame->height) {
        return WindowRowsShowing(*frame, place, windowW, windowH, changed.first, changed.count);
    }
    return {0, windowH};
}

void RowPainter::Forget()
{
    // Needed besides the null pointer, which would still match the null RowsToShow passes.
    changedRows_.Forget();
    paintedImage_ = nullptr;
}
