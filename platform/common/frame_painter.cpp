/*
 * Paints an area of the picture, or one flat colour, into a window's buffer at a whole scale. Both
 * public painters cut the area to the picture, pick the loop for the target's pixel size and hand
 * it a function giving the colour of each picture pixel. The loop then works only on the part that
 * lies inside the window, so the borders are left untouched.
 */
#include "platform/common/frame_painter.h"

#include "platform/common/memory_words.h"
#include "platform/common/pixel_store.h"
#include "services/service_state.h"

#include <algorithm>

namespace {

// Paints window rows [clip.y, clip.y + clip.height) of the picture rectangle `area`: each row is
// built once per picture row and copied to the other rows of the same picture row.
template <int BytesPerPixel, typename ColourAt>
void paint_area(const PixelTarget& target, const FrameLayout& layout, const PictureRect& area,
                ColourAt colour_at) {
    const WindowRect clip = window_rect_of(target, layout, area);
    if (clip.empty()) {
        return;
    }
    const int scale = layout.scale;
    const int clip_right = clip.right();
    // The last row built, kept in the target itself, and the picture row it shows; -1 matches no
    // picture row, so the first pass always builds.
    const std::uint8_t* built_row = nullptr;
    int built_for = -1;
    for (int window_y = clip.y; window_y < clip.bottom(); ++window_y) {
        std::uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(window_y) * target.pitch;
        // Not negative even when layout.top is, as the clip starts no higher than the area does.
        // With top 10 and scale 2, window rows 14 and 15 both show picture row 2.
        const int picture_y = (window_y - layout.top) / scale;
        if (picture_y == built_for) {
            copy_bytes(row + clip.x * BytesPerPixel, built_row + clip.x * BytesPerPixel,
                       static_cast<std::size_t>(clip.width) * BytesPerPixel);
            continue;
        }
        for (int picture_x = area.x; picture_x < area.right(); ++picture_x) {
            const std::uint32_t value = colour_at(picture_x, picture_y);
            // Squares at the window's edge are stored in part or not at all: with left -20 and
            // scale 1, picture column 19 gives an empty range and column 20 lands in window column
            // 0.
            const int from = std::max(layout.left + picture_x * scale, clip.x);
            const int to = std::min(layout.left + (picture_x + 1) * scale, clip_right);
            for (int window_x = from; window_x < to; ++window_x) {
                store_pixel<BytesPerPixel>(row + window_x * BytesPerPixel, value);
            }
        }
        built_row = row;
        built_for = picture_y;
    }
}

template <typename ColourAt>
void paint_any_format(const PixelTarget& target, const FrameLayout& layout, const PictureRect& area,
                      ColourAt colour_at) {
    with_pixel_size(target.bytes_per_pixel,
                    [&]<int Bytes>() { paint_area<Bytes>(target, layout, area, colour_at); });
}

} // namespace

PictureRect clipped_to_picture(const PictureRect& area) {
    return area.intersected(whole_picture);
}

FrameLayout layout_for_window(int width, int height) {
    // A window smaller than the picture still gets scale 1 and negative offsets: a width of 600
    // gives left -20, which cuts both sides equally.
    const int scale = std::max(1, std::min(width / screen_width, height / screen_height));
    return {scale, (width - screen_width * scale) / 2, (height - screen_height * scale) / 2};
}

WindowRect window_rect_of(const PixelTarget& target, const FrameLayout& layout,
                          const PictureRect& area) {
    const int scale = layout.scale;
    const WindowRect covered{layout.left + area.x * scale, layout.top + area.y * scale,
                             area.width * scale, area.height * scale};
    return covered.intersected({0, 0, target.width, target.height});
}

void paint_picture(const PixelTarget& target, const FrameLayout& layout, PictureView picture,
                   const MappedPalette& palette, const PictureRect& area) {
    // The mask keeps the index within the 16 palette entries whatever the picture byte holds.
    paint_any_format(target, layout, clipped_to_picture(area),
                     [&](int x, int y) { return palette[picture.at(x, y) & 15]; });
}

void fill_picture_area(const PixelTarget& target, const FrameLayout& layout,
                       const PictureRect& area, std::uint32_t mapped_colour) {
    paint_any_format(target, layout, clipped_to_picture(area),
                     [&](int, int) { return mapped_colour; });
}
