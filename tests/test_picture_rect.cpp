// Rectangles, and where two pictures differ: the window's changed bands and the GIF frame's one
// rectangle.
#include "platform/common/picture_rect.h"

#include "platform/common/memory_words.h"

#include "services/service_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Picture = std::vector<std::uint8_t>;

Picture blank() {
    // One byte a pixel, row after row, all colour number 0. The cast makes the product a
    // std::size_t before it becomes the vector's length.
    return Picture(static_cast<std::size_t>(screen_width) * screen_height, 0);
}

// The default 9 only has to differ from the 0 that blank() fills in. The caller keeps x within 0
// to 639 and y within 0 to 479.
void set(Picture& picture, int x, int y, std::uint8_t colour = 9) {
    MutablePictureView(picture.data()).at(x, y) = colour;
}

// The view is made from the vector's own pointer, so the picture has to outlive it and keep its
// size meanwhile.
PictureView view(const Picture& picture) {
    return PictureView(picture.data());
}

bool same(const PictureRect& a, const PictureRect& b) {
    return a == b;
}

TEST(ChangedArea, IsEmptyWhenNothingDiffers) {
    const Picture a = blank();
    EXPECT_TRUE(changed_area(view(a), view(a)).empty());
    std::vector<PictureRect> areas;
    add_changed_areas(view(a), view(a), areas);
    EXPECT_TRUE(areas.empty());
}

TEST(ChangedArea, HoldsExactlyTheChangedPixelsUpToTheEdges) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // Single pixels and pairs at the corners and edges, and inside an 8-pixel step.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{639, 479, 639, 479}, Case{0, 479, 639, 0},
                          Case{3, 10, 4, 10}, Case{7, 200, 8, 201}, Case{631, 5, 100, 9}}) {
        const Picture before = blank();
        Picture now = blank();
        set(now, c.x1, c.y1);
        set(now, c.x2, c.y2);
        // The two points come in any order, so the corner takes the smaller of each coordinate and
        // the size counts both ends. {0, 479, 639, 0} gives x 0, y 0, width 640, height 480; {7,
        // 200, 8, 201} gives {7, 200, 2, 2}, across an 8-pixel boundary.
        const PictureRect expected{std::min(c.x1, c.x2), std::min(c.y1, c.y2),
                                   std::abs(c.x1 - c.x2) + 1, std::abs(c.y1 - c.y2) + 1};
        EXPECT_TRUE(same(changed_area(view(now), view(before)), expected))
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        std::vector<PictureRect> areas;
        add_changed_areas(view(now), view(before), areas);
        // Points on rows that do not touch come back as separate bands, as rows 5 and 9 do, so the
        // bands are united before they are compared with the one rectangle.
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
    add_changed_areas(view(now), view(before), areas);
    ASSERT_EQ(areas.size(), 2u);
    // Columns 10 and 30 changed on adjacent rows, so the band is 30 - 10 + 1 = 21 wide and 2 high.
    EXPECT_TRUE(same(areas[0], {10, 20, 21, 2}));
    EXPECT_TRUE(same(areas[1], {5, 40, 1, 1}));
    // The single rectangle takes in the unchanged rows between the bands too: columns 5 to 30 and
    // rows 20 to 40, so 26 by 21.
    EXPECT_TRUE(same(changed_area(view(now), view(before)), {5, 20, 26, 21}));
}

// Every length up to past two words, at every offset within a word: a difference, a copy or a
// fill reaches the last byte asked for and never the one after it.
TEST(MemoryWords, CompareCopyAndFillExactlyTheBytesAsked) {
    for (std::size_t offset = 0; offset < 8; ++offset) {
        // The longest case is two 8-byte words and 3 bytes more. At offset 7 the byte just past
        // its end is index 26, still inside the 32-byte vectors.
        for (std::size_t count = 0; count <= 19; ++count) {
            std::vector<std::uint8_t> a(32, 7);
            std::vector<std::uint8_t> b(32, 7);
            b[offset + count] = 9; // just past the end
            EXPECT_TRUE(same_bytes(&a[offset], &b[offset], count)) << offset << " " << count;
            if (count > 0) {
                b[offset + count - 1] = 8;
                EXPECT_FALSE(same_bytes(&a[offset], &b[offset], count)) << offset << " " << count;
            }

            std::vector<std::uint8_t> from(32);
            for (std::size_t at = 0; at < from.size(); ++at) {
                // Numbered from 1, so no source byte equals the 0 the destination starts with, and
                // a byte left out or taken from the wrong place shows.
                from[at] = static_cast<std::uint8_t>(at + 1);
            }
            std::vector<std::uint8_t> to(32, 0);
            copy_bytes(&to[offset], &from[offset], count);
            std::vector<std::uint8_t> filled(32, 0);
            fill_bytes(&filled[offset], 0xA5, count);
            for (std::size_t at = 0; at < to.size(); ++at) {
                const bool inside = at >= offset && at < offset + count;
                EXPECT_EQ(to[at], inside ? from[at] : 0) << offset << " " << count << " " << at;
                EXPECT_EQ(filled[at], inside ? 0xA5 : 0) << offset << " " << count << " " << at;
            }
        }
    }
}

TEST(Rectangle, EndsAtItsRightAndBottomAndIsEmptyWithoutWidthOrHeight) {
    constexpr PictureRect area{3, 4, 10, 20};
    static_assert(area.right() == 13 && area.bottom() == 24 && !area.empty());
    // A negative size counts as empty, as zero does.
    static_assert(PictureRect{}.empty() && PictureRect{5, 5, 0, 3}.empty() &&
                  PictureRect{5, 5, 3, -1}.empty());
    static_assert(whole_picture.right() == screen_width && whole_picture.bottom() == screen_height);
}

TEST(Rectangle, UnitesAroundBothLeavingOutEmptyOnes) {
    struct Case {
        PictureRect a, b, united;
    };
    // In the third case the columns are 1 to 2 and 0 to 1, the rows 2 to 3 and 3 to 8, which unite
    // to 3 columns from 0 and 7 rows from 2. In the last, the empty rectangle at 50, 50 must not
    // stretch the result.
    for (const Case& c :
         {Case{{}, {1, 2, 3, 4}, {1, 2, 3, 4}}, Case{{1, 2, 3, 4}, {}, {1, 2, 3, 4}},
          Case{{1, 2, 2, 2}, {0, 3, 2, 6}, {0, 2, 3, 7}},
          Case{{50, 50, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}}}) {
        EXPECT_EQ(c.a.united(c.b), c.united);
        EXPECT_EQ(c.b.united(c.a), c.united);
    }
}

TEST(Rectangle, IntersectsToWhatBothCoverOrToNothing) {
    struct Case {
        PictureRect a, b, common;
    };
    // The second case ends at column -4 + 20 = 16 and row -4 + 8 = 4, and loses what lies left of
    // and above the picture.
    for (const Case& c : {Case{{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
                          Case{{-4, -4, 20, 8}, whole_picture, {0, 0, 16, 4}},
                          Case{{630, 470, 30, 30}, whole_picture, {630, 470, 10, 10}},
                          Case{{2, 2, 3, 3}, {1, 1, 9, 9}, {2, 2, 3, 3}}}) {
        EXPECT_EQ(c.a.intersected(c.b), c.common);
        EXPECT_EQ(c.b.intersected(c.a), c.common);
    }
    // Rectangles that meet only at an edge, or not at all, have nothing in common.
    for (const PictureRect& apart : {PictureRect{10, 0, 5, 5}, PictureRect{0, 10, 5, 5},
                                     PictureRect{700, 500, 5, 5}, PictureRect{-9, 0, 9, 9}}) {
        EXPECT_TRUE(apart.intersected({0, 0, 10, 10}).empty());
        // Both sizes are 0 even where the two are apart in one direction only, as {10, 0, 5, 5}
        // is.
        EXPECT_EQ(apart.intersected({0, 0, 10, 10}).width, 0);
        EXPECT_EQ(apart.intersected({0, 0, 10, 10}).height, 0);
    }
}

TEST(PictureView, AddressesPixelsByColumnAndRow) {
    Picture picture = blank();
    const MutablePictureView writing(picture.data());
    writing.at(639, 0) = 1;
    writing.at(0, 1) = 2;
    writing.at(7, 479) = 3;
    EXPECT_EQ(picture[639], 1);
    // Index 640 is column 0 of row 1, right after column 639 of row 0: no padding lies between
    // rows.
    EXPECT_EQ(picture[640], 2);
    EXPECT_EQ(picture[479 * 640 + 7], 3);
    const PictureView reading = writing;
    EXPECT_EQ(reading.row(1), picture.data() + 640);
    EXPECT_EQ(reading.at(7, 479), 3);
}

} // namespace
