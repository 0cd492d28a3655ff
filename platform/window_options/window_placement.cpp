/*
 * Takes the picture's scale from the usable area less the frame, then centres window and frame
 * together along each side.
 */
#include "platform/window_options/window_placement.h"

#include "platform/common/frame_painter.h"
#include "services/service_state.h"

#include <algorithm>

namespace {

// Where a window of `size` with `before` and `after` frame goes along one side of the area.
int centred(int start, int length, int size, int before, int after) {
    const int spare = length - (before + size + after);
    // With start 0, length 1000, size 960, before 4 and after 30, spare is 6 and the window starts
    // at 7. A negative spare counts as 0, which leaves the frame's edge at `start`.
    return start + std::max(spare / 2, 0) + before;
}

} // namespace

WindowPlacement place_first_window(const MonitorRect& usable, const FrameBorders& frame) {
    WindowPlacement placement;
    placement.scale = layout_for_window(usable.width - frame.left - frame.right,
                                        usable.height - frame.top - frame.bottom)
                          .scale;
    placement.width = screen_width * placement.scale;
    placement.height = screen_height * placement.scale;
    placement.x = centred(usable.x, usable.width, placement.width, frame.left, frame.right);
    placement.y = centred(usable.y, usable.height, placement.height, frame.top, frame.bottom);
    return placement;
}
