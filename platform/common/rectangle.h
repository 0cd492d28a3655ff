// Rectangles of pixels, each typed by the space it is measured in: the 640 x 480 picture, a
// window's pixels, or the monitor's desktop. A rectangle of one space cannot be handed where one
// of another is wanted; going from one to the other is the painter's or the scaler's work.
#pragma once

#include "services/service_state.h"

#include <algorithm>

enum class PixelSpace { picture, window, monitor };

// A rectangle: its top left corner and its size; right() and bottom() are the first column and
// row past it. One with no width or no height is empty and counts for nothing when united.
template <PixelSpace Space> struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }

    // The rectangle from (left, top) up to (right, bottom), those two excluded.
    static constexpr Rectangle between(int left, int top, int right, int bottom) {
        return {left, top, right - left, bottom - top};
    }
    // The smallest rectangle around both.
    constexpr Rectangle united(const Rectangle& other) const {
        if (empty()) {
            return other;
        }
        if (other.empty()) {
            return *this;
        }
        return between(std::min(x, other.x), std::min(y, other.y), std::max(right(), other.right()),
                       std::max(bottom(), other.bottom()));
    }
    // What the two have in common; empty (no width and height) when that is nothing.
    constexpr Rectangle intersected(const Rectangle& other) const {
        const Rectangle common =
            between(std::max(x, other.x), std::max(y, other.y), std::min(right(), other.right()),
                    std::min(bottom(), other.bottom()));
        return common.empty() ? Rectangle{common.x, common.y, 0, 0} : common;
    }
    constexpr bool operator==(const Rectangle&) const = default;
};

using PictureRect = Rectangle<PixelSpace::picture>;
using WindowRect = Rectangle<PixelSpace::window>;
using MonitorRect = Rectangle<PixelSpace::monitor>;

inline constexpr PictureRect whole_picture{0, 0, screen_width, screen_height};
