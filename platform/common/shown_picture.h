// What a device shows of the picture, kept so that a present paints and sends only what changed:
// the picture as last presented, and as shown, with the line-input cursor drawn in (the scaling
// blends it like the rest). The desktop window and the page present through one.
#pragma once

#include "platform/common/cursor_blink.h"
#include "platform/common/picture_rect.h"
#include "services/picture_view.h"

#include <cstdint>
#include <span>
#include <vector>

class ShownPicture {
  public:
    ShownPicture();

    // What the device showed is lost (exposed, resized): the next present is the whole picture.
    void invalidate() { m_whole_due = true; }
    // The device shows colour 0 everywhere, without the cursor (a fresh canvas): the next present
    // paints only what differs from that.
    void shows_blank();
    // Takes in the picture and the cursor to show. Returns the areas of the picture to paint from
    // shown(): none when nothing changed, the whole picture after invalidate(). With
    // `picture_unchanged` only the cursor is looked at.
    std::span<const PictureRect> take(PictureView picture, const CursorMark& cursor,
                                      bool picture_unchanged);
    // True when the areas just taken are the whole picture, painted afresh.
    bool whole() const { return m_whole; }
    // The picture as shown, the cursor drawn in.
    PictureView shown() const { return PictureView(m_shown.data()); }

  private:
    bool m_whole_due = true;
    bool m_whole = false;
    std::vector<std::uint8_t> m_presented;
    std::vector<std::uint8_t> m_shown;
    CursorMark m_presented_cursor;
    std::vector<PictureRect> m_areas; // kept to spare allocations
};
