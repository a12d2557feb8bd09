#include "hosts/row_painter.h"

WindowRows RowPainter::Paint(const Framebuffer* frame, const Palette* palette, DrawRect picture,
                             const ArgbImage& image, Scope scope)
{
    const bool samePlace = image.pixels == paintedPixels_ && image.width == paintedWidth_ &&
                           image.height == paintedHeight_ && picture == paintedRect_;
    if (!samePlace || scope == Scope::Whole || frame == nullptr || palette == nullptr) changedRows_.Forget();
    paintedPixels_ = image.pixels;
    paintedWidth_ = image.width;
    paintedHeight_ = image.height;
    paintedRect_ = picture;
    if (frame == nullptr || palette == nullptr) {
        ScaleFrameToArgb(Framebuffer{}, Palette{}, picture, image);  // black until the first frame
        return {0, image.height};
    }
    const ChangedRows::Span changed = changedRows_.Take(*frame, *palette);
    if (changed.count == 0) return {};
    if (changed.count < frame->height) {
        return ScaleFrameRowsToArgb(*frame, *palette, picture, image, changed.first, changed.count);
    }
    ScaleFrameToArgb(*frame, *palette, picture, image);
    return {0, image.height};
}

void RowPainter::Forget()
{
    changedRows_.Forget();
    paintedPixels_ = nullptr;
}
