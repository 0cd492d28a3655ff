// The 640 x 480 picture as colour numbers, row by row, seen through its coordinates: at(x, y) is
// the pixel in column x of row y, row(y) the start of that row. A view does not own the pixels;
// PictureView reads them, MutablePictureView writes them too.
#pragma once

#include "services/service_state.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

template <typename Pixel> class BasicPictureView {
  public:
    // `pixels` holds screen_width x screen_height colour numbers.
    explicit constexpr BasicPictureView(Pixel* pixels) : m_pixels(pixels) {}
    // A reading view of a writing one.
    template <typename Other>
        requires(!std::is_same_v<Other, Pixel> && std::is_same_v<const Other, Pixel>)
    constexpr BasicPictureView(BasicPictureView<Other> other) : m_pixels(other.data()) {}

    constexpr Pixel& at(int x, int y) const { return row(y)[x]; }
    constexpr Pixel* row(int y) const {
        return m_pixels + static_cast<std::ptrdiff_t>(y) * screen_width;
    }
    constexpr Pixel* data() const { return m_pixels; }

  private:
    Pixel* m_pixels;
};

using PictureView = BasicPictureView<const std::uint8_t>;
using MutablePictureView = BasicPictureView<std::uint8_t>;
