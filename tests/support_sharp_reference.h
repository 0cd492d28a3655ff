// Sharp scaling worked out the plain way, to hold the window's painting against: the picture is
// enlarged k times by repeating each pixel (k the whole factor at or just above the target), and
// every target pixel is the bilinear mix, in real numbers, of the four enlarged pixels around its
// centre. Also the property that makes the scaling "sharp": the target pixel at the centre of each
// picture pixel is nearer in colour to that pixel than to any differing one of its 8 neighbours.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // 3 bytes a pixel, row after row

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3, 0) {}
    const std::uint8_t* at(int x, int y) const {
        return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
    std::uint8_t* at(int x, int y) {
        return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
};

namespace sharp_reference_detail {

// The two enlarged pixels around target pixel `at`'s centre, as picture pixels, and the share of
// the second.
struct Between {
    int first;
    int second;
    double share;
};

inline Between between(int at, int source_size, int target_size) {
    const int factor = std::max(1, static_cast<int>(std::ceil(double(target_size) / source_size)));
    const int enlarged = factor * source_size;
    double centre = (at + 0.5) * enlarged / target_size - 0.5;
    centre = std::clamp(centre, 0.0, double(enlarged - 1));
    const int left = static_cast<int>(std::floor(centre));
    const int right = std::min(left + 1, enlarged - 1);
    return {left / factor, right / factor, centre - left};
}

inline int distance(const std::uint8_t* a, const std::uint8_t* b) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        sum += (a[c] - b[c]) * (a[c] - b[c]);
    }
    return sum;
}

} // namespace sharp_reference_detail

inline RgbImage reference_sharp_scaled(const RgbImage& source, int width, int height) {
    using namespace sharp_reference_detail;
    RgbImage target(width, height);
    for (int y = 0; y < height; ++y) {
        const Between down = between(y, source.height, height);
        for (int x = 0; x < width; ++x) {
            const Between across = between(x, source.width, width);
            for (int c = 0; c < 3; ++c) {
                const double upper = source.at(across.first, down.first)[c] * (1 - across.share) +
                                     source.at(across.second, down.first)[c] * across.share;
                const double lower = source.at(across.first, down.second)[c] * (1 - across.share) +
                                     source.at(across.second, down.second)[c] * across.share;
                target.at(x, y)[c] = static_cast<std::uint8_t>(
                    std::lround(upper * (1 - down.share) + lower * down.share));
            }
        }
    }
    return target;
}

// The largest channel difference between two images of one size.
inline int largest_difference(const RgbImage& a, const RgbImage& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        largest = std::max(largest, std::abs(a.rgb[i] - b.rgb[i]));
    }
    return largest;
}

// The first picture pixel whose centre in `shown` (the picture scaled to its whole size) is not
// nearer to its own colour than to every differing neighbour's, as "x,y"; empty when none is.
inline std::string first_centre_not_nearest(const RgbImage& source, const RgbImage& shown) {
    using namespace sharp_reference_detail;
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const int centre_x = (2 * x + 1) * shown.width / (2 * source.width);
            const int centre_y = (2 * y + 1) * shown.height / (2 * source.height);
            const std::uint8_t* seen = shown.at(centre_x, centre_y);
            const int own = distance(seen, source.at(x, y));
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= source.width || ny >= source.height) {
                        continue;
                    }
                    const std::uint8_t* neighbour = source.at(nx, ny);
                    if (distance(neighbour, source.at(x, y)) != 0 &&
                        distance(seen, neighbour) <= own) {
                        return std::to_string(x) + "," + std::to_string(y);
                    }
                }
            }
        }
    }
    return {};
}
