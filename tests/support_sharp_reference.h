// Sharp scaling worked out the plain way, to hold the window's painting against: the picture is
// enlarged k times by repeating each pixel (k the whole factor at or just above the target), and
// every target pixel is the bilinear mix, in real numbers, of the four enlarged pixels around its
// centre. Along an axis shorter than the picture's, a target pixel is instead the average of the
// picture pixels it covers (of the two around its centre, below half the size). Also the property
// that makes the scaling "sharp": the target pixel at the centre of each picture pixel is nearer
// in colour to that pixel than to any differing one of its 8 neighbours; and the one that a
// shrunk picture keeps: no target pixel at the centre of a lit picture pixel is black.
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

// The picture pixels that target pixel `at` takes from, and their shares.
struct Share {
    int pixel;
    double share;
};

inline std::vector<Share> shares(int at, int source_size, int target_size) {
    if (target_size < source_size) {
        const double centre = (at + 0.5) * source_size / target_size;
        const double half = std::min(double(source_size) / target_size, 2.0) / 2;
        std::vector<Share> covered;
        for (int pixel = static_cast<int>(std::floor(centre - half)); pixel < centre + half;
             ++pixel) {
            const double overlap = std::min(centre + half, pixel + 1.0) -
                                   std::max(centre - half, static_cast<double>(pixel));
            if (overlap > 0 && pixel < source_size) {
                covered.push_back({pixel, overlap / (2 * half)});
            }
        }
        return covered;
    }
    const int factor = std::max(1, static_cast<int>(std::ceil(double(target_size) / source_size)));
    const int enlarged = factor * source_size;
    double centre = (at + 0.5) * enlarged / target_size - 0.5;
    centre = std::clamp(centre, 0.0, double(enlarged - 1));
    const int left = static_cast<int>(std::floor(centre));
    const int right = std::min(left + 1, enlarged - 1);
    return {{left / factor, 1 - (centre - left)}, {right / factor, centre - left}};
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
        const std::vector<Share> down = shares(y, source.height, height);
        for (int x = 0; x < width; ++x) {
            const std::vector<Share> across = shares(x, source.width, width);
            for (int c = 0; c < 3; ++c) {
                double mixed = 0;
                for (const Share& row : down) {
                    for (const Share& column : across) {
                        mixed += source.at(column.pixel, row.pixel)[c] * column.share * row.share;
                    }
                }
                target.at(x, y)[c] = static_cast<std::uint8_t>(std::lround(mixed));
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

// The first lit picture pixel whose centre in `shown` is black, as "x,y"; empty when none is.
inline std::string first_lit_centre_black(const RgbImage& source, const RgbImage& shown) {
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const std::uint8_t* own = source.at(x, y);
            const std::uint8_t* seen = shown.at((2 * x + 1) * shown.width / (2 * source.width),
                                                (2 * y + 1) * shown.height / (2 * source.height));
            if (own[0] + own[1] + own[2] != 0 && seen[0] + seen[1] + seen[2] == 0) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}
