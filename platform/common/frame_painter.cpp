/*
 * Paints rectangles of the picture into a window's pixel buffer, enlarged by a whole factor and
 * centred. layout_for_window chooses the factor and the offsets. paint_picture and
 * fill_picture_area both clip their area to the picture, pick the loop for the target's pixel size
 * and differ only in the colour they supply for a picture pixel. window_rect_of then clips to the
 * target, which keeps the loop inside the buffer. Colours arrive already mapped to the window's
 * format, so only their bytes are copied.
 */
#include "platform/common/frame_painter.h"

#include "services/service_state.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// One window pixel of `BytesPerPixel` bytes, written in the machine's byte order.
template <int BytesPerPixel> void store(std::uint8_t* destination, std::uint32_t value) {
    // memcpy makes the store valid at any alignment, which 3-byte pixels need.
    if constexpr (BytesPerPixel == 4) {
        std::memcpy(destination, &value, 4);
    } else if constexpr (BytesPerPixel == 2) {
        const auto half = static_cast<std::uint16_t>(value);
        std::memcpy(destination, &half, 2);
    } else {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
        // The three low-order bytes start at offset 1 on a big-endian machine and at offset 0 on a
        // little-endian one.
        std::memcpy(destination, bytes + (std::endian::native == std::endian::big ? 1 : 0), 3);
    }
}

// Paints window rows [clip.y, clip.y + clip.height) of the picture rectangle `area`: each row is
// built once per picture row and copied to the other rows of the same picture row.
template <int BytesPerPixel, typename ColourAt>
void paint_area(const PixelTarget& target, const FrameLayout& layout, const PictureRect& area,
                ColourAt colour_at) {
    const WindowRect clip = window_rect_of(target, layout, area);
    if (clip.width <= 0 || clip.height <= 0) {
        return;
    }
    const int scale = layout.scale;
    const int clip_right = clip.x + clip.width;
    const std::uint8_t* built_row = nullptr;
    // No picture row is -1, so the first window row is always built.
    int built_for = -1;
    for (int window_y = clip.y; window_y < clip.y + clip.height; ++window_y) {
        std::uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(window_y) * target.pitch;
        // With top 40 and scale 2, window rows 40 and 41 both give picture row 0. The difference
        // is not negative, because the area was clipped to the picture first.
        const int picture_y = (window_y - layout.top) / scale;
        if (picture_y == built_for) {
            // Copies just the clipped columns; the rest of the row was not painted and keeps its
            // pixels.
            std::memcpy(row + clip.x * BytesPerPixel, built_row + clip.x * BytesPerPixel,
                        static_cast<std::size_t>(clip.width) * BytesPerPixel);
            continue;
        }
        for (int picture_x = area.left; picture_x < area.right; ++picture_x) {
            const std::uint32_t value = colour_at(picture_x, picture_y);
            // A picture pixel may be partly or wholly outside the window; when it is wholly
            // outside, `from` is not below `to` and nothing is stored.
            const int from = std::max(layout.left + picture_x * scale, clip.x);
            const int to = std::min(layout.left + (picture_x + 1) * scale, clip_right);
            for (int window_x = from; window_x < to; ++window_x) {
                store<BytesPerPixel>(row + window_x * BytesPerPixel, value);
            }
        }
        built_row = row;
        built_for = picture_y;
    }
}

template <typename ColourAt>
void paint_any_format(const PixelTarget& target, const FrameLayout& layout, const PictureRect& area,
                      ColourAt colour_at) {
    switch (target.bytes_per_pixel) {
    case 4:
        paint_area<4>(target, layout, area, colour_at);
        break;
    case 3:
        paint_area<3>(target, layout, area, colour_at);
        break;
    case 2:
        paint_area<2>(target, layout, area, colour_at);
        break;
    default:
        break; // 8-bit windows do not occur on the desktops this runs on
    }
}

// Without this, an area beyond the picture would make paint_picture read outside the picture's
// bytes.
PictureRect clipped_to_picture(const PictureRect& area) {
    return {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, screen_width),
            std::min(area.bottom, screen_height)};
}

} // namespace

FrameLayout layout_for_window(int width, int height) {
    // The smaller quotient keeps the whole picture in view. A window smaller than the picture
    // still gets scale 1 and a negative offset, so both edges are cut: 20 pixels too narrow gives
    // a left of -10.
    const int scale = std::max(1, std::min(width / screen_width, height / screen_height));
    return {scale, (width - screen_width * scale) / 2, (height - screen_height * scale) / 2};
}

WindowRect window_rect_of(const PixelTarget& target, const FrameLayout& layout,
                          const PictureRect& area) {
    const int left = std::max(layout.left + area.left * layout.scale, 0);
    const int top = std::max(layout.top + area.top * layout.scale, 0);
    const int right = std::min(layout.left + area.right * layout.scale, target.width);
    const int bottom = std::min(layout.top + area.bottom * layout.scale, target.height);
    // An area wholly outside the target gets a size of 0 instead of a negative one.
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

void paint_picture(const PixelTarget& target, const FrameLayout& layout,
                   const std::uint8_t* picture, const MappedPalette& palette,
                   const PictureRect& area) {
    // The mask keeps the palette index within 0 to 15 whatever the picture byte holds.
    paint_any_format(target, layout, clipped_to_picture(area),
                     [&](int x, int y) { return palette[picture[y * screen_width + x] & 15]; });
}

void fill_picture_area(const PixelTarget& target, const FrameLayout& layout,
                       const PictureRect& area, std::uint32_t mapped_colour) {
    paint_any_format(target, layout, clipped_to_picture(area),
                     [&](int, int) { return mapped_colour; });
}
