// Pictures enlarged by a whole factor for projectors and print: every pixel becomes a square of
// scale x scale pixels of the same colour number, so the palette stays as it is.
#pragma once

#include <cstdint>

inline constexpr int min_picture_scale = 1;
inline constexpr int max_picture_scale = 8;

// Writes the `width` colour numbers of `row` each `scale` times into `widened`, which holds
// width * scale of them.
inline void widen_row(const std::uint8_t* row, int width, int scale, std::uint8_t* widened) {
    for (int x = 0; x < width; ++x) {
        for (int copy = 0; copy < scale; ++copy) {
            *widened++ = row[x];
        }
    }
}
