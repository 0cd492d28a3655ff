// Sharp scaling of the 640 x 480 picture to any size: every picture pixel is repeated k x k
// times, k the whole factor just above the size wanted, and that is brought down to the size by
// bilinear interpolation, each window pixel sampled at its centre. At most one blended window
// pixel stands between two picture pixels, so lines keep an even width and nothing vanishes; at a
// whole factor the result is the plain k x k repetition. Below the picture's own size it is shrunk
// smoothly instead: each window pixel is the average of the picture pixels it covers (at most three
// per axis; below half the size, of the two picture pixels' width around its centre), so a thin
// line thins out but never vanishes. The sampling is worked out once per size, as a table per
// axis; painting a changed area looks only at the window pixels it reaches. Knows nothing of SDL.
#pragma once

#include "platform/common/frame_painter.h"
#include "services/palette.h"

#include <array>
#include <cstdint>
#include <vector>

// Where the picture stands in a window: the largest 4 : 3 box that fits the window, rounded to
// whole pixels, centred.
WindowRect fill_box_for_window(int width, int height);

// What one window column (or row) shows: the picture columns on either side of its centre and
// the share of the second in 1/full_weight; `first == second` and no weight where the centre lies
// inside one picture pixel of the enlarged picture. Shrunk, the picture columns it covers:
// `first`, `second` (the next one, or `first` again) with `weight`, and the one after `second`
// with `third_weight`; `first` has the rest.
struct AxisSample {
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::uint16_t weight = 0;
    std::uint16_t third_weight = 0;
};
inline constexpr int weight_bits = 10;
inline constexpr int full_weight = 1 << weight_bits;

// The last picture column (or row) a sample takes from.
inline int last_of(const AxisSample& sample) {
    return sample.second + (sample.third_weight != 0 ? 1 : 0);
}

// The samples of `target_size` window pixels across `source_size` picture pixels: enlarged
// sharply, or shrunk smoothly where `target_size` is below `source_size`.
std::vector<AxisSample> axis_samples(int source_size, int target_size);

// How red, green and blue are packed into a window pixel: each channel's 8 bits lose `loss` low
// bits and go up by `shift`; `opaque` is or-ed in (an alpha channel at its full value).
struct ChannelPacking {
    std::array<int, 3> shift{16, 8, 0};
    std::array<int, 3> loss{0, 0, 0};
    std::uint32_t opaque = 0;
    std::uint32_t pack(int red, int green, int blue) const {
        return static_cast<std::uint32_t>(red >> loss[0]) << shift[0] |
               static_cast<std::uint32_t>(green >> loss[1]) << shift[1] |
               static_cast<std::uint32_t>(blue >> loss[2]) << shift[2] | opaque;
    }
};

// The 16 colours as the blending needs them: packed, and as red, green and blue.
struct BlendPalette {
    MappedPalette packed{};
    std::array<std::array<std::uint8_t, 3>, 16> channels{};
    ChannelPacking packing;
};

// Any 16 colours (the screen's, or another set chosen while the program runs), packed so.
BlendPalette blend_palette(const Palette& colours, const ChannelPacking& packing);

class SharpScaler {
  public:
    // For a window of this size, the picture in its fill box.
    SharpScaler(int window_width, int window_height);

    const WindowRect& box() const { return m_box; }
    // The window pixels whose colour the picture pixels of `area` take part in, blending
    // included: what to paint and send when `area` changed.
    WindowRect window_rect_of(const PictureRect& area) const;
    // Paints those window pixels from the picture.
    void paint(const PixelTarget& target, PictureView picture, const BlendPalette& palette,
               const PictureRect& area) const;

  private:
    class BlendMemo;
    template <int BytesPerPixel>
    void paint_rows(const PixelTarget& target, PictureView picture, const BlendPalette& palette,
                    const WindowRect& rect) const;
    template <int BytesPerPixel>
    void paint_shrunk_rows(const PixelTarget& target, PictureView picture,
                           const BlendPalette& palette, const WindowRect& rect) const;
    template <int BytesPerPixel>
    void paint_row(std::uint8_t* row, const std::uint8_t* upper, const std::uint8_t* lower,
                   int down_weight, const BlendPalette& palette, BlendMemo& blend, int first_column,
                   int end_column) const;

    WindowRect m_box;
    std::vector<AxisSample> m_columns;
    std::vector<AxisSample> m_rows;
    // For a column inside one picture column: the first column after the run of such columns
    // inside the same picture column, which a row paints with one colour.
    std::vector<int> m_run_ends;
    bool m_shrunk = false; // along either axis
};
