// The line-input cursor as a backend shows it over the picture: an underline across the bottom of
// a text cell that blinks twice a second and starts afresh, shown, whenever it moves. Plain C++:
// the desktop window and the web page both draw it.
#pragma once

#include "platform/common/frame_painter.h"
#include "services/service_state.h"

#include <cstdint>

struct CursorMark {
    bool visible = false;
    int row = 1;
    int column = 1;
    int colour = 15;
    bool operator==(const CursorMark&) const = default;
};

// The picture pixels the mark covers: the bottom two pixel rows of its 8 x 16 cell.
PictureRect cursor_area(const CursorMark& cursor);

class CursorBlink {
  public:
    // The mark to show at `now_us` for the cursor as the services report it.
    CursorMark mark_at(const InputCursor& cursor, std::int64_t now_us);
    // When the mark next changes by itself; INT64_MAX while no cursor is active.
    std::int64_t next_change_us(std::int64_t now_us) const;

  private:
    InputCursor m_seen;
    std::int64_t m_start_us = 0;
};
