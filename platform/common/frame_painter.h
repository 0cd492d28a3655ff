// Puts the 640 x 480 picture of colour numbers into a window's pixel buffer: every picture pixel
// becomes a square of `scale` x `scale` window pixels (crisp, no smoothing), the picture centred
// with black borders around it. Knows nothing of SDL: the window hands over its buffer.
#pragma once

#include "platform/common/picture_rect.h"
#include "services/picture_view.h"

#include <array>
#include <cstdint>

// A window's pixel buffer in its own format: 2, 3 or 4 bytes a pixel.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0; // bytes from one row to the next
    int bytes_per_pixel = 4;
    int width = 0;
    int height = 0;
};

// Where the picture stands in a window: its top left corner and the whole factor it is shown at.
struct FrameLayout {
    int scale = 1;
    int left = 0;
    int top = 0;
};

// The largest whole factor that fits (at least 1), centred.
FrameLayout layout_for_window(int width, int height);

// The part of `area` inside the picture.
PictureRect clipped_to_picture(const PictureRect& area);

// The window pixels covered by a picture rectangle, cut to the window.
WindowRect window_rect_of(const PixelTarget& target, const FrameLayout& layout,
                          const PictureRect& area);

// The 16 colours, each already in the target's pixel format.
using MappedPalette = std::array<std::uint32_t, 16>;

// Copies `area` of the picture into the target.
void paint_picture(const PixelTarget& target, const FrameLayout& layout, PictureView picture,
                   const MappedPalette& palette, const PictureRect& area);

// Fills `area` (in picture pixels) with one colour; for what is drawn over the picture.
void fill_picture_area(const PixelTarget& target, const FrameLayout& layout,
                       const PictureRect& area, std::uint32_t mapped_colour);
