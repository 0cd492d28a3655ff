#include "platform/common/picture_rect.h"

#include "platform/common/memory_words.h"
#include "services/service_state.h"

#include <algorithm>

namespace {

static_assert(screen_width % 8 == 0);

// The columns [left, right) of a row between its first and its last pixel that differ; the rows
// must differ somewhere.
PictureRect changed_span(const std::uint8_t* a, const std::uint8_t* b, int y) {
    // Eight pixels at a time from either end: rows differ only in a few places.
    int left = 0;
    while (same_bytes(a + left, b + left, 8)) {
        left += 8;
    }
    while (a[left] == b[left]) {
        ++left;
    }
    int right = screen_width;
    while (same_bytes(a + right - 8, b + right - 8, 8)) {
        right -= 8;
    }
    while (a[right - 1] == b[right - 1]) {
        --right;
    }
    return PictureRect::between(left, y, right, y + 1);
}

// Calls `changed_row` with the span of every row that differs, top to bottom, and with whether
// the row above it differed too.
template <typename ChangedRow>
void for_each_changed_row(PictureView now, PictureView before, ChangedRow changed_row) {
    bool above_changed = false;
    for (int y = 0; y < screen_height; ++y) {
        const std::uint8_t* a = now.row(y);
        const std::uint8_t* b = before.row(y);
        if (same_bytes(a, b, screen_width)) {
            above_changed = false;
            continue;
        }
        changed_row(changed_span(a, b, y), above_changed);
        above_changed = true;
    }
}

} // namespace

PictureRect around(std::span<const PictureRect> areas) {
    PictureRect all;
    for (const PictureRect& area : areas) {
        all = all.united(area);
    }
    return all;
}

void add_changed_areas(PictureView now, PictureView before, std::vector<PictureRect>& areas) {
    for_each_changed_row(now, before, [&](const PictureRect& span, bool in_band) {
        if (in_band) {
            areas.back() = areas.back().united(span);
        } else {
            areas.push_back(span);
        }
    });
}

PictureRect changed_area(PictureView now, PictureView before) {
    PictureRect area;
    for_each_changed_row(now, before,
                         [&](const PictureRect& span, bool) { area = area.united(span); });
    return area;
}
