/*
 * Settles at construction whether a window size needs a SharpScaler or plain whole-factor
 * repetition; the rectangle and the painting both follow that one choice, so they cover the same
 * pixels.
 */
#include "platform/scaling/window_scaling.h"

#include "services/service_state.h"

WindowScaling::WindowScaling(Scaling scaling, int width, int height)
    : m_width(width), m_height(height), m_layout(layout_for_window(width, height)) {
    // Below the picture's own size no whole factor fits: both choices shrink it smoothly.
    const bool smaller = width < screen_width || height < screen_height;
    // One short side is enough: at 1000 x 400 exact goes on to the box test too.
    if (scaling == Scaling::exact && !smaller) {
        return;
    }
    const WindowRect box = fill_box_for_window(width, height);
    // At 1280 x 1000 the box is 1280 x 960, factor 2 on both axes, so m_sharp stays empty; at 1000
    // x 750 the box matches no whole factor and is scaled sharply.
    if (box.width != screen_width * m_layout.scale ||
        box.height != screen_height * m_layout.scale) {
        m_sharp.emplace(width, height);
    }
}

WindowRect WindowScaling::window_rect_of(const PixelTarget& target, const PictureRect& area) const {
    return m_sharp ? m_sharp->window_rect_of(area) : ::window_rect_of(target, m_layout, area);
}

void WindowScaling::paint(const PixelTarget& target, PictureView picture,
                          const BlendPalette& palette, const PictureRect& area) const {
    if (m_sharp) {
        m_sharp->paint(target, picture, palette, area);
    } else {
        paint_picture(target, m_layout, picture, palette.packed, area);
    }
}
