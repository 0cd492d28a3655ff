#include "platform/scaling/sharp_scaling.h"

#include "platform/common/memory_words.h"
#include "platform/common/pixel_store.h"
#include "services/service_state.h"

#include <algorithm>

namespace {

bool same_sample(const AxisSample& a, const AxisSample& b) {
    return a.first == b.first && a.second == b.second && a.weight == b.weight;
}

// The four picture pixels around a window pixel's centre, weighed as the samples say.
std::uint32_t blended(const BlendPalette& palette, int upper_left, int upper_right, int lower_left,
                      int lower_right, int across, int down) {
    const auto& channels = palette.channels;
    std::array<int, 3> mixed{};
    for (std::size_t c = 0; c < 3; ++c) {
        const int upper =
            channels[upper_left][c] * (full_weight - across) + channels[upper_right][c] * across;
        const int lower =
            channels[lower_left][c] * (full_weight - across) + channels[lower_right][c] * across;
        mixed[c] = (upper * (full_weight - down) + lower * down + full_weight * full_weight / 2) >>
                   (2 * weight_bits);
    }
    return palette.packing.pack(mixed[0], mixed[1], mixed[2]);
}

} // namespace

// The blends of one painting, remembered: along an edge the same colours meet at the same few
// weights again and again, and a look-up is cheaper than the mix.
class SharpScaler::BlendMemo {
  public:
    explicit BlendMemo(const BlendPalette& palette) : m_palette(palette) {
        m_keys.fill(~std::uint64_t{0});
    }
    std::uint32_t operator()(int upper_left, int upper_right, int lower_left, int lower_right,
                             int across, int down) {
        const std::uint64_t key = static_cast<std::uint64_t>(upper_left | upper_right << 4 |
                                                             lower_left << 8 | lower_right << 12) |
                                  static_cast<std::uint64_t>(across) << 16 |
                                  static_cast<std::uint64_t>(down) << 32;
        const std::size_t slot = (key * 0x9E3779B97F4A7C15ULL) >> (64 - slot_bits);
        if (m_keys[slot] != key) {
            m_keys[slot] = key;
            m_values[slot] =
                blended(m_palette, upper_left, upper_right, lower_left, lower_right, across, down);
        }
        return m_values[slot];
    }

  private:
    static constexpr int slot_bits = 8;
    const BlendPalette& m_palette;
    std::array<std::uint64_t, 1 << slot_bits> m_keys;
    std::array<std::uint32_t, 1 << slot_bits> m_values{};
};

BlendPalette blend_palette(const Palette& colours, const ChannelPacking& packing) {
    BlendPalette palette;
    palette.packing = packing;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb& colour = colours[i];
        palette.channels[i] = {colour.red, colour.green, colour.blue};
        palette.packed[i] = packing.pack(colour.red, colour.green, colour.blue);
    }
    return palette;
}

WindowRect fill_box_for_window(int width, int height) {
    WindowRect box;
    if (width * 3 <= height * 4) {
        box.width = width;
        box.height = (width * 3 + 2) / 4;
    } else {
        box.height = height;
        box.width = (height * 8 + 3) / 6;
    }
    box.width = std::max(box.width, 1);
    box.height = std::max(box.height, 1);
    box.x = (width - box.width) / 2;
    box.y = (height - box.height) / 2;
    return box;
}

namespace {

// Window pixel `at` of `target_size` across `source_size` picture pixels (more of them): in units
// of 1 / (2 target_size) picture pixels, it covers [at 2 source_size, (at + 1) 2 source_size), or
// where that is more than two picture pixels, the two around its centre. Each picture pixel it
// covers weighs its share of that; the shares are rounded as running sums, so that they add up
// to the full weight.
AxisSample shrunk_sample(int at, int source_size, int target_size) {
    const std::int64_t unit = 2 * std::int64_t{target_size}; // one picture pixel
    const std::int64_t centre = (2 * std::int64_t{at} + 1) * source_size;
    const std::int64_t half = std::min<std::int64_t>(source_size, unit);
    const std::int64_t from = centre - half;
    const std::int64_t to = centre + half;
    const auto first = static_cast<int>(from / unit);
    const int last = std::min(static_cast<int>((to - 1) / unit), source_size - 1);
    std::array<int, 3> weights{};
    std::int64_t covered = 0;
    int given = 0;
    for (int pixel = first; pixel <= last && pixel - first < 3; ++pixel) {
        covered += std::min(to, (pixel + 1) * unit) - std::max(from, pixel * unit);
        const auto running = static_cast<int>((covered * full_weight + half) / (2 * half));
        weights[static_cast<std::size_t>(pixel - first)] = running - given;
        given = running;
    }
    AxisSample sample;
    sample.first = static_cast<std::uint16_t>(first);
    sample.second = static_cast<std::uint16_t>(weights[1] != 0 ? first + 1 : first);
    sample.weight = static_cast<std::uint16_t>(weights[1]);
    sample.third_weight = static_cast<std::uint16_t>(weights[2]);
    if (sample.weight == 0 && sample.third_weight != 0) {
        sample.second = static_cast<std::uint16_t>(first + 1);
    }
    return sample;
}

} // namespace

std::vector<AxisSample> axis_samples(int source_size, int target_size) {
    if (target_size < source_size) {
        std::vector<AxisSample> samples(static_cast<std::size_t>(std::max(target_size, 0)));
        for (int at = 0; at < target_size; ++at) {
            samples[static_cast<std::size_t>(at)] = shrunk_sample(at, source_size, target_size);
        }
        return samples;
    }
    // The picture enlarged k times, k the whole factor at or just above the target.
    const std::int64_t factor = std::max(1, (target_size + source_size - 1) / source_size);
    const std::int64_t enlarged = factor * source_size;
    std::vector<AxisSample> samples(static_cast<std::size_t>(std::max(target_size, 0)));
    for (std::int64_t at = 0; at < target_size; ++at) {
        // The centre of window pixel `at` in the enlarged picture, less half a pixel (the centre
        // of its pixel 0 is 0): (2 at + 1) enlarged / (2 target) - 1/2, as a fraction.
        const std::int64_t numerator = (2 * at + 1) * enlarged - target_size;
        const std::int64_t denominator = 2 * std::int64_t{target_size};
        std::int64_t whole = numerator > 0 ? numerator / denominator : 0;
        std::int64_t rest = numerator > 0 ? numerator % denominator : 0;
        if (whole >= enlarged - 1) {
            whole = enlarged - 1;
            rest = 0;
        }
        auto weight = static_cast<int>((rest * full_weight + denominator / 2) / denominator);
        int first = static_cast<int>(whole / factor);
        int second = static_cast<int>((whole + 1) / factor);
        if (weight == full_weight) {
            first = second;
        }
        if (first == second || weight == 0 || weight == full_weight) {
            second = first;
            weight = 0;
        }
        samples[static_cast<std::size_t>(at)] = {static_cast<std::uint16_t>(first),
                                                 static_cast<std::uint16_t>(second),
                                                 static_cast<std::uint16_t>(weight)};
    }
    return samples;
}

SharpScaler::SharpScaler(int window_width, int window_height)
    : m_box(fill_box_for_window(window_width, window_height)),
      m_columns(axis_samples(screen_width, m_box.width)),
      m_rows(axis_samples(screen_height, m_box.height)), m_run_ends(m_columns.size()),
      m_shrunk(m_box.width < screen_width || m_box.height < screen_height) {
    int run_end = static_cast<int>(m_columns.size());
    for (int at = run_end - 1; at >= 0; --at) {
        const AxisSample& column = m_columns[static_cast<std::size_t>(at)];
        const bool continues = at + 1 < static_cast<int>(m_columns.size()) &&
                               same_sample(column, m_columns[static_cast<std::size_t>(at) + 1]);
        if (column.weight != 0 || column.third_weight != 0 || !continues) {
            run_end = at + 1;
        }
        m_run_ends[static_cast<std::size_t>(at)] = run_end;
    }
}

WindowRect SharpScaler::window_rect_of(const PictureRect& area) const {
    const PictureRect inside = clipped_to_picture(area);
    if (inside.empty()) {
        return {};
    }
    // The samples go up along each axis: the ones that reach [from, to) stand together.
    auto reached = [](const std::vector<AxisSample>& samples, int from, int to) {
        const auto begin = std::partition_point(
            samples.begin(), samples.end(), [&](const AxisSample& s) { return last_of(s) < from; });
        const auto end = std::partition_point(begin, samples.end(),
                                              [&](const AxisSample& s) { return s.first < to; });
        return std::pair{static_cast<int>(begin - samples.begin()), static_cast<int>(end - begin)};
    };
    const auto [x, width] = reached(m_columns, inside.x, inside.right());
    const auto [y, height] = reached(m_rows, inside.y, inside.bottom());
    return {m_box.x + x, m_box.y + y, width, height};
}

void SharpScaler::paint(const PixelTarget& target, PictureView picture, const BlendPalette& palette,
                        const PictureRect& area) const {
    const WindowRect rect = window_rect_of(area);
    if (rect.empty() || m_box.right() > target.width || m_box.bottom() > target.height) {
        return;
    }
    with_pixel_size(target.bytes_per_pixel, [&]<int Bytes>() {
        if (m_shrunk) {
            paint_shrunk_rows<Bytes>(target, picture, palette, rect);
        } else {
            paint_rows<Bytes>(target, picture, palette, rect);
        }
    });
}

// Shrunk, each window pixel mixes up to three by three picture pixels, weighed as the samples say
// and rounded as the blends are. The picture is small then, and a look at each pixel is cheap.
template <int BytesPerPixel>
void SharpScaler::paint_shrunk_rows(const PixelTarget& target, PictureView picture,
                                    const BlendPalette& palette, const WindowRect& rect) const {
    auto taps = [](const AxisSample& sample) {
        return std::array<std::pair<int, int>, 3>{
            {{sample.first, full_weight - sample.weight - sample.third_weight},
             {sample.second, sample.first == sample.second ? 0 : sample.weight},
             {sample.second + 1, sample.third_weight}}};
    };
    const auto& channels = palette.channels;
    for (int window_y = rect.y; window_y < rect.bottom(); ++window_y) {
        std::uint8_t* out = target.pixels + static_cast<std::ptrdiff_t>(window_y) * target.pitch +
                            static_cast<std::ptrdiff_t>(rect.x) * BytesPerPixel;
        const auto down = taps(m_rows[static_cast<std::size_t>(window_y - m_box.y)]);
        for (int window_x = rect.x; window_x < rect.right(); ++window_x) {
            const auto across = taps(m_columns[static_cast<std::size_t>(window_x - m_box.x)]);
            std::array<std::int64_t, 3> mixed{};
            for (const auto& [y, down_weight] : down) {
                if (down_weight == 0) {
                    continue;
                }
                const std::uint8_t* row = picture.row(y);
                std::array<int, 3> line{};
                for (const auto& [x, across_weight] : across) {
                    if (across_weight == 0) {
                        continue;
                    }
                    const auto& colour = channels[row[x] & 15];
                    for (std::size_t c = 0; c < 3; ++c) {
                        line[c] += colour[c] * across_weight;
                    }
                }
                for (std::size_t c = 0; c < 3; ++c) {
                    mixed[c] += std::int64_t{line[c]} * down_weight;
                }
            }
            const auto channel = [&](std::size_t c) {
                return static_cast<int>((mixed[c] + full_weight * full_weight / 2) >>
                                        (2 * weight_bits));
            };
            store_pixel<BytesPerPixel>(out,
                                       palette.packing.pack(channel(0), channel(1), channel(2)));
            out += BytesPerPixel;
        }
    }
}

// Each window row is built once for each different pair of picture rows it mixes (as far as the
// area reaches) and copied to the rows after it that mix the same: most rows lie inside one
// picture row, and picture rows often repeat (a blank background, the straight strokes of text).
template <int BytesPerPixel>
void SharpScaler::paint_rows(const PixelTarget& target, PictureView picture,
                             const BlendPalette& palette, const WindowRect& rect) const {
    const std::size_t span_bytes = static_cast<std::size_t>(rect.width) * BytesPerPixel;
    const int first_column = rect.x - m_box.x;
    const int end_column = first_column + rect.width;
    // The picture columns that the area's window columns read.
    const int picture_left = m_columns[static_cast<std::size_t>(first_column)].first;
    const auto picture_span = static_cast<std::size_t>(
        last_of(m_columns[static_cast<std::size_t>(end_column - 1)]) + 1 - picture_left);
    auto same_pixels = [&](const std::uint8_t* a, const std::uint8_t* b) {
        return a == b || same_bytes(a + picture_left, b + picture_left, picture_span);
    };

    BlendMemo blend(palette);
    const std::uint8_t* built_row = nullptr;
    const std::uint8_t* built_upper = nullptr;
    const std::uint8_t* built_lower = nullptr;
    int built_weight = -1;
    for (int window_y = rect.y; window_y < rect.bottom(); ++window_y) {
        std::uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(window_y) * target.pitch +
                            static_cast<std::ptrdiff_t>(rect.x) * BytesPerPixel;
        const AxisSample& down = m_rows[static_cast<std::size_t>(window_y - m_box.y)];
        const std::uint8_t* upper = picture.row(down.first);
        const std::uint8_t* lower = picture.row(down.second);
        int weight = down.weight;
        if (weight != 0 && same_pixels(upper, lower)) {
            lower = upper;
            weight = 0;
        }
        if (built_row != nullptr && weight == built_weight && same_pixels(upper, built_upper) &&
            (weight == 0 || same_pixels(lower, built_lower))) {
            copy_bytes(row, built_row, span_bytes);
            continue;
        }
        paint_row<BytesPerPixel>(row, upper, lower, weight, palette, blend, first_column,
                                 end_column);
        built_row = row;
        built_upper = upper;
        built_lower = lower;
        built_weight = weight;
    }
}

// A window row between two picture rows (the same twice for a row inside one): each run of
// columns inside one picture column takes one colour, the blended column after it its own.
template <int BytesPerPixel>
void SharpScaler::paint_row(std::uint8_t* row, const std::uint8_t* upper, const std::uint8_t* lower,
                            int down_weight, const BlendPalette& palette, BlendMemo& blend,
                            int first_column, int end_column) const {
    std::uint8_t* out = row;
    for (int column = first_column; column < end_column;) {
        const AxisSample& across = m_columns[static_cast<std::size_t>(column)];
        const int upper_left = upper[across.first] & 15;
        const int lower_left = lower[across.first] & 15;
        if (across.weight == 0) {
            const int run_end = std::min(m_run_ends[static_cast<std::size_t>(column)], end_column);
            const std::uint32_t value =
                upper_left == lower_left
                    ? palette.packed[upper_left]
                    : blend(upper_left, upper_left, lower_left, lower_left, 0, down_weight);
            for (; column < run_end; ++column, out += BytesPerPixel) {
                store_pixel<BytesPerPixel>(out, value);
            }
            continue;
        }
        const int upper_right = upper[across.second] & 15;
        const int lower_right = lower[across.second] & 15;
        const bool one_colour =
            upper_left == upper_right && upper_left == lower_left && upper_left == lower_right;
        store_pixel<BytesPerPixel>(out, one_colour
                                            ? palette.packed[upper_left]
                                            : blend(upper_left, upper_right, lower_left,
                                                    lower_right, across.weight, down_weight));
        out += BytesPerPixel;
        ++column;
    }
}
