#include "hosts/windows/window_placement.h"

#include <algorithm>

#include "hosts/draw_rect.h"
#include "hosts/window_size.h"

namespace {

bool Taken(const std::vector<PlacementPoint>& taken, PlacementPoint corner)
{
    return std::find(taken.begin(), taken.end(), corner) != taken.end();
}

}  // namespace

int WindowScale(const PlacementRect& work, FrameSize frame)
{
    return StartingScale({work.Width(), work.Height()}, {frame.width, frame.height});
}

PlacementRect PlaceWindow(const PlacementRect& work, FrameSize frame, int scale, const std::vector<PlacementPoint>& taken,
                          int step)
{
    step = std::max(step, 1);
    const int width = kShownWidth * scale + frame.width;
    const int height = kShownHeight * scale + frame.height;
    // A window larger than the work area shows its caption: its top left
    // corner stays on the work area.
    PlacementPoint corner{work.left + std::max(0, (work.Width() - width) / 2),
                          work.top + std::max(0, (work.Height() - height) / 2)};
    // Each further copy of the program one step down and right; past the
    // work area's edge the steps go on from its top left corner, and where
    // there is no room even for that they go past the edge.
    bool wrapped = false;
    for (std::size_t tries = 0; tries <= 2 * taken.size() && Taken(taken, corner); ++tries) {
        corner = {corner.x + step, corner.y + step};
        if (!wrapped && (corner.x + width > work.right || corner.y + height > work.bottom)) {
            corner = {work.left, work.top};
            wrapped = true;
        }
    }
    return {corner.x, corner.y, corner.x + width, corner.y + height};
}

PlacementPoint MinimumWindowSize(const PlacementRect& work, FrameSize frame)
{
    const WindowSize client = SmallestClientArea({work.Width(), work.Height()}, {frame.width, frame.height});
    return {client.width + frame.width, client.height + frame.height};
}
