// What a backend last presented: the screen's version and the cursor drawn over it, so that it
// presents only when one of them changed. Every backend presents through one.
#pragma once

#include "platform/common/cursor_blink.h"

#include <cstdint>

class PresentTracker {
  public:
    // True until the first present, after forget(), and when the picture or the cursor changed.
    bool changed(std::uint64_t version, const CursorMark& cursor = {}) const {
        return !m_presented || version != m_version || cursor != m_cursor;
    }
    // True when what was presented is still there and shows this version of the picture.
    bool picture_unchanged(std::uint64_t version) const {
        return m_presented && version == m_version;
    }
    void presented(std::uint64_t version, const CursorMark& cursor = {}) {
        m_presented = true;
        m_version = version;
        m_cursor = cursor;
    }
    // What was presented is lost (a window exposed or resized): the next present is due whatever
    // changed.
    void forget() { m_presented = false; }

  private:
    bool m_presented = false;
    std::uint64_t m_version = 0;
    CursorMark m_cursor;
};
