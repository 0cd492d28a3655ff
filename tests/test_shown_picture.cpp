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
    PictureView view() const { return PictureView(pixels.data()); }
};

std::vector<PictureRect> areas_of(std::span<const PictureRect> areas) {
    return {areas.begin(), areas.end()};
}

bool inside(const std::vector<PictureRect>& areas, int x, int y) {
    for (const PictureRect& area : areas) {
        if (x >= area.x && x < area.right() && y >= area.y && y < area.bottom()) {
            return true;
        }
    }
    return false;
}

TEST(ShownPicture, PaintsAllFirstThenOnlyWhatChanged) {
    ShownPicture shown;
    Picture picture;
    picture.set(10, 10, 7);
    auto areas = areas_of(shown.take(picture.view(), {}, false));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(shown.whole());
    EXPECT_EQ(areas[0].width, screen_width);

    EXPECT_TRUE(shown.take(picture.view(), {}, false).empty());

    picture.set(300, 200, 12);
    areas = areas_of(shown.take(picture.view(), {}, false));
    EXPECT_FALSE(shown.whole());
    EXPECT_TRUE(inside(areas, 300, 200));
    EXPECT_FALSE(inside(areas, 10, 10));
    EXPECT_EQ(shown.shown().at(300, 200), 12);

    // Told that the picture is unchanged, only the cursor is looked at: it shows, then moves.
    const CursorMark cursor{true, 5, 3, 14};
    areas = areas_of(shown.take(picture.view(), cursor, true));
    const PictureRect first_place = cursor_area(cursor);
    EXPECT_TRUE(inside(areas, first_place.x, first_place.y));
    EXPECT_EQ(shown.shown().at(first_place.x, first_place.y), 14);
    const CursorMark moved{true, 5, 9, 14};
    areas = areas_of(shown.take(picture.view(), moved, true));
    EXPECT_TRUE(inside(areas, first_place.x, first_place.y));
    EXPECT_EQ(shown.shown().at(first_place.x, first_place.y), 0);

    shown.invalidate();
    areas = areas_of(shown.take(picture.view(), moved, false));
    EXPECT_TRUE(shown.whole());
}

TEST(ShownPicture, AfterABlankCanvasOnlyWhatIsNotColourZero) {
    ShownPicture shown;
    Picture picture;
    picture.set(600, 400, 9);
    shown.shows_blank();
    const auto areas = areas_of(shown.take(picture.view(), {}, false));
    EXPECT_FALSE(shown.whole());
    EXPECT_TRUE(inside(areas, 600, 400));
    EXPECT_FALSE(inside(areas, 0, 0));
}

TEST(ShownPicture, ManySeparateChangesBecomeOneArea) {
    ShownPicture shown;
    Picture picture;
    shown.take(picture.view(), {}, false);
    for (int band = 0; band < 30; ++band) {
        picture.set(band * 20, band * 16, 15);
    }
    const auto areas = areas_of(shown.take(picture.view(), {}, false));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(inside(areas, 0, 0));
    EXPECT_TRUE(inside(areas, 29 * 20, 29 * 16));
}

} // namespace
