// Where two pictures differ: the window's changed bands and the GIF frame's one rectangle.
#include "platform/common/picture_rect.h"

#include "services/service_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Picture = std::vector<std::uint8_t>;

Picture blank() {
    // Colour 0 everywhere, so a pixel set to the default 9 counts as changed.
    return Picture(static_cast<std::size_t>(screen_width) * screen_height, 0);
}

void set(Picture& picture, int x, int y, std::uint8_t colour = 9) {
    // Pixels lie row by row with no gap; x and y are not checked and must be on the screen.
    picture[static_cast<std::size_t>(y) * screen_width + x] = colour;
}

bool same(const PictureRect& a, const PictureRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ChangedArea, IsEmptyWhenNothingDiffers) {
    const Picture a = blank();
    EXPECT_TRUE(changed_area(a.data(), a.data()).empty());
    std::vector<PictureRect> areas;
    add_changed_areas(a.data(), a.data(), areas);
    EXPECT_TRUE(areas.empty());
}

TEST(ChangedArea, HoldsExactlyTheChangedPixelsUpToTheEdges) {
    struct Case {
        // The two points may come in any order and may be the same pixel.
        int x1, y1, x2, y2;
    };
    // Single pixels and pairs at the corners and edges, and inside an 8-pixel step.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{639, 479, 639, 479}, Case{0, 479, 639, 0},
                          Case{3, 10, 4, 10}, Case{7, 200, 8, 201}, Case{631, 5, 100, 9}}) {
        const Picture before = blank();
        Picture now = blank();
        set(now, c.x1, c.y1);
        set(now, c.x2, c.y2);
        // Right and bottom are one past the last changed pixel: the corner pixel 639, 479 gives
        // {639, 479, 640, 480}.
        const PictureRect expected{std::min(c.x1, c.x2), std::min(c.y1, c.y2),
                                   std::max(c.x1, c.x2) + 1, std::max(c.y1, c.y2) + 1};
        EXPECT_TRUE(same(changed_area(now.data(), before.data()), expected))
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        std::vector<PictureRect> areas;
        add_changed_areas(now.data(), before.data(), areas);
        // The bands may be several, but the rectangle around them must equal the single one.
        EXPECT_TRUE(same(around(areas), expected));
    }
}

TEST(ChangedAreas, AreOneBandPerRunOfAdjacentChangedRows) {
    const Picture before = blank();
    Picture now = blank();
    set(now, 10, 20);
    set(now, 30, 21); // the same band, widened
    set(now, 5, 40);  // a band of its own after an unchanged row
    std::vector<PictureRect> areas;
    add_changed_areas(now.data(), before.data(), areas);
    ASSERT_EQ(areas.size(), 2u);
    // Rows 20 and 21 touch, so they share a band from the leftmost pixel, 10, to one past the
    // rightmost, 31.
    EXPECT_TRUE(same(areas[0], {10, 20, 31, 22}));
    EXPECT_TRUE(same(areas[1], {5, 40, 6, 41}));
    EXPECT_TRUE(same(changed_area(now.data(), before.data()), {5, 20, 31, 41}));
}

TEST(United, LeavesOutEmptyRectangles) {
    // An empty rectangle must not pull the result towards its own corner.
    EXPECT_TRUE(same(united({}, {1, 2, 3, 4}), {1, 2, 3, 4}));
    EXPECT_TRUE(same(united({1, 2, 3, 4}, {}), {1, 2, 3, 4}));
    // Each edge is chosen by itself: left and bottom come from the second rectangle, top and right
    // from the first.
    EXPECT_TRUE(same(united({1, 2, 3, 4}, {0, 3, 2, 9}), {0, 2, 3, 9}));
}

} // namespace
