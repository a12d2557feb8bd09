#include "hosts/row_painter.h"

ChangedRows::Span RowPainter::FrameRowsToPaint(const Framebuffer* frame, const Palette* palette, PicturePlace place,
                                               const void* image, int width, int height, Scope scope, bool& whole)
{
    const bool samePlace = image == paintedImage_ && width == paintedWidth_ && height == paintedHeight_ &&
                           place == paintedPlace_;
    if (!samePlace || scope == Scope::Whole || frame == nullptr || palette == nullptr) changedRows_.Forget();
    paintedImage_ = image;
    paintedWidth_ = width;
    paintedHeight_ = height;
    paintedPlace_ = place;
    whole = true;
    if (frame == nullptr || palette == nullptr) return {};  // black until the first frame
    const ChangedRows::Span changed = changedRows_.Take(*frame, *palette);
    whole = changed.count == frame->height && changed.count > 0;
    return changed;
}

WindowRows RowPainter::Paint(const Framebuffer* frame, const Palette* palette, PicturePlace place,
                             const ArgbImage& image, Scope scope)
{
    bool whole = false;
    const ChangedRows::Span changed = FrameRowsToPaint(frame, palette, place, image.pixels, image.width, image.height,
                                                       scope, whole);
    if (whole) {
        if (frame != nullptr && palette != nullptr) PaintPicture(*frame, *palette, place, image);
        else PaintPicture(Framebuffer{}, Palette{}, place, image);
        return {0, image.height};
    }
    if (changed.count == 0) return {};
    return PaintPictureRows(*frame, *palette, place, image, changed.first, changed.count);
}

WindowRows RowPainter::RowsToShow(const Framebuffer* frame, const Palette* palette, PicturePlace place, int windowW,
                                  int windowH, Scope scope)
{
    bool whole = false;
    const ChangedRows::Span changed = FrameRowsToPaint(frame, palette, place, nullptr, windowW, windowH, scope, whole);
    if (whole) return {0, windowH};
    if (changed.count == 0) return {};
    return WindowRowsShowing(*frame, place, windowW, windowH, changed.first, changed.count);
}

void RowPainter::Forget()
{
    changedRows_.Forget();
    paintedImage_ = nullptr;
}
