#pragma once
// Which rows of the frame changed since a host last showed it. A key changes
// a few rows (the cursor, a band, a box), so a host whose window keeps its
// pixels between presents repaints and uploads only those. It keeps what it
// was last shown of each row: a 64-bit digest (changed_rows_digest.cpp) or,
// in the page, whose first visit counts every byte of code, a copy of the
// palette indexes (changed_rows_copy.cpp).
#include <cstdint>
#include <vector>

#include "pc/host.h"

class ChangedRows {
public:
    struct Span {
        int first = 0;
        int count = 0;  // 0: nothing changed
        bool operator==(const Span&) const = default;
    };

    // The rows from the first to the last that differ from the frame seen
    // at the previous call, which this one then replaces. Every row counts
    // after Forget, on the first call, and when the size or the palette
    // changed.
    Span Take(const Framebuffer& frame, const Palette& palette);
    // The window lost what it showed (a new surface, say): all rows next time.
    void Forget() { known_ = false; }

private:
    // The copy's rows, or each row's digest as its 8 bytes.
    std::vector<std::uint8_t> pixels_;
    Palette palette_{};
    int width_ = 0;
    int height_ = 0;
    bool known_ = false;
};
