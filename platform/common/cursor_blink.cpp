/*
 * Derives the blinking mark from the clock alone: mark_at notes when the cursor last moved or
 * changed its active state, and both functions count phases from that moment, so next_change_us
 * answers for the cursor mark_at saw last.
 */
#include "platform/common/cursor_blink.h"

#include <limits>

namespace {

// The cursor shows for this long, then hides for as long.
constexpr std::int64_t blink_phase_us = 250'000;

} // namespace

PictureRect cursor_area(const CursorMark& cursor) {
    const int left = (cursor.column - 1) * cell_width;
    const int top = (cursor.row - 1) * cell_height;
    return {left, top + cell_height - 2, cell_width, 2};
}

CursorMark CursorBlink::mark_at(const InputCursor& cursor, std::int64_t now_us) {
    // A new colour alone does not restart the blink; the mark takes its colour from `cursor`.
    if (cursor.active != m_seen.active || cursor.row != m_seen.row ||
        cursor.column != m_seen.column) {
        m_seen = cursor;
        m_start_us = now_us;
    }
    if (!cursor.active) {
        return {};
    }
    // Even phases show: 300'000 us after the start is phase 1, hidden, and the next change falls
    // at 500'000.
    const bool shown = ((now_us - m_start_us) / blink_phase_us) % 2 == 0;
    return {shown, cursor.row, cursor.column, cursor.colour};
}

std::int64_t CursorBlink::next_change_us(std::int64_t now_us) const {
    if (!m_seen.active) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return m_start_us + ((now_us - m_start_us) / blink_phase_us + 1) * blink_phase_us;
}
