#pragma once
// The picture kept painted in a host's window: a present paints only the
// frame rows that changed since the last paint, unless the window lost what
// it showed (a new image, a new size, the picture moved, or the host says
// so). Every host that keeps its window's pixels between presents paints
// through one of these: into a 32-bit image of the window it keeps (Paint),
// or, where the display keeps the pixels, a strip of rows at a time
// (RowsToShow, then PaintPictureStrip).
#include "hosts/changed_rows.h"
#include "hosts/draw_rect.h"
#include "hosts/picture_scaler.h"
#include "pc/host.h"

class RowPainter {
public:
    enum class Scope { ChangedRows, Whole };

    // Paints `frame` through `palette` into `image` with the picture where
    // and as `place` says; no frame yet paints the whole image black.
    // Returns the window rows painted: none when nothing changed.
    WindowRows Paint(const Framebuffer* frame, const Palette* palette, PicturePlace place, const ArgbImage& image,
                     Scope scope);
    // The same for a window of that size whose pixels the display keeps: the
    // window rows this present must paint (all of them, those of the rows
    // that changed, or none), which the caller paints and sends itself.
    WindowRows RowsToShow(const Framebuffer* frame, const Palette* palette, PicturePlace place, int windowW,
                          int windowH, Scope scope);
    // What was painted is gone (the window closed): all of it next time.
    void Forget();

private:
    // Forgets the rows shown where the window lost what it showed, and
    // notes where this present paints.
    void Track(const Framebuffer* frame, const Palette* palette, PicturePlace place, const void* image, int width,
               int height, Scope scope);

    ChangedRows changedRows_;
    const void* paintedImage_ = nullptr;  // the image painted last (none for a display's window), its size and the picture's place in it
    int paintedWidth_ = 0, paintedHeight_ = 0;
    PicturePlace paintedPlace_{};
};
