#pragma once
// The picture kept painted in a host's 32-bit window image: a present paints
// only the frame rows that changed since the last paint, unless the image
// lost what it showed (a new image, a new size, the picture moved, or the
// host says so). Every host that keeps its window's pixels between presents
// paints through one of these and hands the rows it returns to its display.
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
    // What was painted is gone (the window closed): all of it next time.
    void Forget();

private:
    ChangedRows changedRows_;
    const std::uint32_t* paintedPixels_ = nullptr;  // the image painted last, its size and the picture's place in it
    int paintedWidth_ = 0, paintedHeight_ = 0;
    PicturePlace paintedPlace_{};
};
