#include "hosts/row_painter.h"

WindowRows RowPainter::Paint(const Framebuffer* frame, const Palette* palette, PicturePlace place,
                             const ArgbImage& image, Scope scope)
{
    const bool samePlace = image.pixels == paintedPixels_ && image.width == paintedWidth_ &&
                           image.height == paintedHeight_ && place == paintedPlace_;
    if (!samePlace || scope == Scope::Whole || frame == nullptr || palette == nullptr) changedRows_.Forget();
    paintedPixels_ = image.pixels;
    paintedWidth_ = image.width;
    paintedHeight_ = image.height;
    paintedPlace_ = place;
    if (frame == nullptr || palette == nullptr) {
        PaintPicture(Framebuffer{}, Palette{}, place, image);  // black until the first frame
        return {0, image.height};
    }
    const ChangedRows::Span changed = changedRows_.Take(*frame, *palette);
    if (changed.count == 0) return {};
    if (changed.count < frame->height) {
        return PaintPictureRows(*frame, *palette, place, image, changed.first, changed.count);
    }
    PaintPicture(*frame, *palette, place, image);
    return {0, image.height};
}

void RowPainter::Forget()
{
    changedRows_.Forget();
    paintedPixels_ = nullptr;
}
