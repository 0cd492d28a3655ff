// How the picture is put into a window of one size: at the largest whole factor (exact), or as
// large as fits at 4 : 3 by sharp scaling (fill). Where the fill box is a whole multiple of the
// picture, fill paints exactly as exact does. Knows nothing of SDL.
#pragma once

#include "platform/common/frame_painter.h"
#include "platform/scaling/sharp_scaling.h"

#include <optional>

enum class Scaling { fill, exact };

class WindowScaling {
  public:
    WindowScaling(Scaling scaling, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The window pixels that show `area` of the picture, cut to the window.
    WindowRect window_rect_of(const PixelTarget& target, const PictureRect& area) const;
    // Paints them from the picture.
    void paint(const PixelTarget& target, PictureView picture, const BlendPalette& palette,
               const PictureRect& area) const;

  private:
    int m_width;
    int m_height;
    FrameLayout m_layout;
    std::optional<SharpScaler> m_sharp; // none at a whole factor
};
