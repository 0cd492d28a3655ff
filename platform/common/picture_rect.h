// Rectangles of the 640 x 480 picture, and where two pictures differ: what a window repaints and
// what a GIF frame holds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A rectangle of picture pixels, right and bottom exclusive.
struct PictureRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
};

inline constexpr PictureRect whole_picture = {0, 0, 640, 480};

// The smallest rectangle around both; an empty one counts for nothing.
PictureRect united(const PictureRect& a, const PictureRect& b);
PictureRect around(std::span<const PictureRect> areas);

// Where `now` differs from `before` (640 x 480 colour numbers each), as bands of adjacent changed
// rows, added to `areas`: a blinking text column changes a few cells on many rows, which one
// rectangle around them all would paint in vain.
void add_changed_areas(const std::uint8_t* now, const std::uint8_t* before,
                       std::vector<PictureRect>& areas);
// The smallest rectangle in which `now` differs from `before`; empty when nothing differs.
PictureRect changed_area(const std::uint8_t* now, const std::uint8_t* before);
