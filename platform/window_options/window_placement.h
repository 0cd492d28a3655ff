// Where the first window goes: at the largest whole scale at which the window and the frame the
// window manager puts around it fit the desktop's usable area (the screen less its panels), never
// below 1, and centred there. A window too large for the area keeps its frame's top left corner
// inside it, so that its title bar can always be reached. Knows nothing of SDL.
#pragma once

#include "platform/common/rectangle.h"

// The window manager's frame: how far it reaches beyond the window on each side.
struct FrameBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The window's own area (inside the frame) and the factor the picture is shown at.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int scale = 1;
    int width = 640;
    int height = 480;
};

WindowPlacement place_first_window(const MonitorRect& usable, const FrameBorders& frame);
