// What a present paints of the picture: all of it first and after invalidate(), then only the
// areas that changed (the cursor's old and new places among them), nothing when nothing did, and
// after shows_blank() only what is not colour 0; the picture as shown carries the cursor.
#include "platform/common/shown_picture.h"
#include "services/service_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Picture {
    std::vector<std::uint8_t> pixels =
        std::vector<std::uint8_t>(static_cast<std::size_t>(screen_width) * screen_height, 0);
    void set(int x, int y, std::uint8_t colour) { pixels[y * screen_width + x] = colour; }
};

std::vector<PictureRect> areas_of(std::span<const PictureRect> areas) {
    return {areas.begin(), areas.end()};
}

bool inside(const std::vector<PictureRect>& areas, int x, int y) {
    for (const PictureRect& area : areas) {
        if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
            return true;
        }
    }
    return false;
}

TEST(ShownPicture, PaintsAllFirstThenOnlyWhatChanged) {
    ShownPicture shown;
    Picture picture;
    picture.set(10, 10, 7);
    auto areas = areas_of(shown.take(picture.pixels.data(), {}, false));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(shown.whole());
    EXPECT_EQ(areas[0].right - areas[0].left, screen_width);

    EXPECT_TRUE(shown.take(picture.pixels.data(), {}, false).empty());

    picture.set(300, 200, 12);
    areas = areas_of(shown.take(picture.pixels.data(), {}, false));
    EXPECT_FALSE(shown.whole());
    EXPECT_TRUE(inside(areas, 300, 200));
    EXPECT_FALSE(inside(areas, 10, 10));
    EXPECT_EQ(shown.shown()[200 * screen_width + 300], 12);

    // Told that the picture is unchanged, only the cursor is looked at: it shows, then moves.
    const CursorMark cursor{true, 5, 3, 14};
    areas = areas_of(shown.take(picture.pixels.data(), cursor, true));
    const PictureRect first_place = cursor_area(cursor);
    EXPECT_TRUE(inside(areas, first_place.left, first_place.top));
    EXPECT_EQ(shown.shown()[first_place.top * screen_width + first_place.left], 14);
    const CursorMark moved{true, 5, 9, 14};
    areas = areas_of(shown.take(picture.pixels.data(), moved, true));
    EXPECT_TRUE(inside(areas, first_place.left, first_place.top));
    EXPECT_EQ(shown.shown()[first_place.top * screen_width + first_place.left], 0);

    shown.invalidate();
    areas = areas_of(shown.take(picture.pixels.data(), moved, false));
    EXPECT_TRUE(shown.whole());
}

TEST(ShownPicture, AfterABlankCanvasOnlyWhatIsNotColourZero) {
    ShownPicture shown;
    Picture picture;
    picture.set(600, 400, 9);
    shown.shows_blank();
    const auto areas = areas_of(shown.take(picture.pixels.data(), {}, false));
    EXPECT_FALSE(shown.whole());
    EXPECT_TRUE(inside(areas, 600, 400));
    EXPECT_FALSE(inside(areas, 0, 0));
}

TEST(ShownPicture, ManySeparateChangesBecomeOneArea) {
    ShownPicture shown;
    Picture picture;
    shown.take(picture.pixels.data(), {}, false);
    for (int band = 0; band < 30; ++band) {
        picture.set(band * 20, band * 16, 15);
    }
    const auto areas = areas_of(shown.take(picture.pixels.data(), {}, false));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(inside(areas, 0, 0));
    EXPECT_TRUE(inside(areas, 29 * 20, 29 * 16));
}

} // namespace
