/*
 * Finds the rectangles of a picture that need repainting by comparing it with a stored copy, and
 * keeps a second copy, with the cursor drawn in, to paint from. take() gathers the areas, brings
 * both copies up to date there, then draws the cursor into the second one only. invalidate() and
 * shows_blank() decide what the next take() starts from.
 */
#include "platform/common/shown_picture.h"

#include "platform/common/frame_painter.h"
#include "platform/common/memory_words.h"
#include "services/service_state.h"

namespace {

// More separate areas than this are painted as the one rectangle around them all.
constexpr std::size_t most_areas = 16;

// The area must already lie within the picture: rows are copied without clipping, so take() clips
// first.
void copy_area(MutablePictureView destination, PictureView source, const PictureRect& area) {
    for (int y = area.y; y < area.bottom(); ++y) {
        copy_bytes(&destination.at(area.x, y), &source.at(area.x, y),
                   static_cast<std::size_t>(area.width));
    }
}

void fill_area(MutablePictureView picture, const PictureRect& area, std::uint8_t colour) {
    const PictureRect inside = clipped_to_picture(area);
    for (int y = inside.y; y < inside.bottom(); ++y) {
        fill_bytes(&picture.at(inside.x, y), colour, static_cast<std::size_t>(inside.width));
    }
}

} // namespace

ShownPicture::ShownPicture()
    : m_presented(static_cast<std::size_t>(screen_width) * screen_height, 0),
      m_shown(m_presented.size(), 0) {}

void ShownPicture::shows_blank() {
    fill_bytes(m_presented.data(), 0, m_presented.size());
    fill_bytes(m_shown.data(), 0, m_shown.size());
    m_presented_cursor = {};
    m_whole_due = false;
}

std::span<const PictureRect> ShownPicture::take(PictureView picture, const CursorMark& cursor,
                                                bool picture_unchanged) {
    const MutablePictureView shown(m_shown.data());
    const MutablePictureView presented(m_presented.data());
    m_whole = m_whole_due;
    m_whole_due = false;
    m_areas.clear();
    if (m_whole) {
        m_areas.push_back(whole_picture);
    } else {
        if (!picture_unchanged) {
            // Compared with the copy that has no cursor, so the cursor's own pixels do not count
            // as a changed picture.
            add_changed_areas(picture, presented, m_areas);
        }
        if (cursor != m_presented_cursor) {
            if (m_presented_cursor.visible) {
                m_areas.push_back(cursor_area(m_presented_cursor));
            }
            if (cursor.visible) {
                m_areas.push_back(cursor_area(cursor));
            }
        }
        // 16 areas stay separate; a 17th turns them all into one.
        if (m_areas.size() > most_areas) {
            const PictureRect all = around(m_areas);
            m_areas.assign(1, all);
        }
    }
    for (PictureRect& area : m_areas) {
        area = clipped_to_picture(area);
        copy_area(shown, picture, area);
        copy_area(presented, picture, area);
    }
    // Drawn after all the copying, even for an unmoved cursor, because a copied area may have just
    // covered it.
    if (cursor.visible) {
        fill_area(shown, cursor_area(cursor), static_cast<std::uint8_t>(cursor.colour & 15));
    }
    m_presented_cursor = cursor;
    return m_areas;
}
