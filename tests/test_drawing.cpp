// Points, lines and circles: exact pixels, the pen, and arguments out of range.
#include "services/picture_view.h"
#include "services/services.h"
#include "support_fake_backend.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

const float pi = 4 * std::atan(1.0f);

using Drawing = ScreenTest;

TEST_F(Drawing, LineDrawsBothEndsAndErasesInBackground) {
    draw_line({10, 20}, {17, 23}, 4);
    EXPECT_EQ(pixel(10, 20), 4);
    EXPECT_EQ(pixel(17, 23), 4);
    EXPECT_EQ(count(4), 8); // one pixel a column on a shallow line
    draw_line({10, 20}, {17, 23}, 0);
    EXPECT_EQ(count(0), screen_width * screen_height);
}

TEST_F(Drawing, VerticalAndSinglePixelLines) {
    draw_line({5, 9}, {5, 3}, 2);
    EXPECT_EQ(count(2, 5, 3, 5, 9), 7);
    EXPECT_EQ(count(2), 7);
    draw_line({30, 30}, {30, 30}, 6);
    EXPECT_EQ(count(6), 1);
    EXPECT_EQ(pixel(30, 30), 6);
}

TEST_F(Drawing, CoordinatesRoundHalvesToEven) {
    plot_point({0.5f, 1.5f}, 9);
    plot_point({2.5f, 3.5f}, 10);
    plot_point({4.49f, 5.51f}, 11);
    EXPECT_EQ(pixel(0, 2), 9);
    EXPECT_EQ(pixel(2, 4), 10);
    EXPECT_EQ(pixel(4, 6), 11);
    EXPECT_EQ(count(0), screen_width * screen_height - 3);
}

TEST_F(Drawing, OffScreenPixelsAreSkipped) {
    draw_line({-10, 5}, {5, 5}, 3);
    EXPECT_EQ(count(3), 6);
    draw_line({-32768, -32768}, {32767, 32767}, 12);
    EXPECT_EQ(pixel(0, 0), 12);
    EXPECT_EQ(pixel(479, 479), 12);
    EXPECT_EQ(count(12), 480);
    plot_point({640, 480}, 5);
    EXPECT_EQ(count(5), 0);
}

TEST_F(Drawing, PenFollowsTheLastDrawing) {
    EXPECT_EQ(pen_position().x, 320);
    EXPECT_EQ(pen_position().y, 240);
    draw_line(Point{330, 240}, 7); // from the start position
    EXPECT_EQ(count(7), 11);
    EXPECT_EQ(pixel(320, 240), 7);

    plot_point({100.25f, 50.75f}, 1);
    EXPECT_EQ(pen_position().x, 100.25f);
    EXPECT_EQ(pen_position().y, 50.75f);
    draw_line(Point{100, 60}, 1);
    EXPECT_EQ(count(1, 100, 51, 100, 60), 10);

    draw_line({1, 2}, {3, 4}, 1);
    EXPECT_EQ(pen_position().x, 3);
    draw_circle({200, 150}, 20, 2, 0, pi);
    EXPECT_EQ(pen_position().x, 200);
    EXPECT_EQ(pen_position().y, 150);

    print_text("text");
    EXPECT_EQ(pen_position().x, 200);
    clear_screen();
    EXPECT_EQ(pen_position().x, 320);
    EXPECT_EQ(pen_position().y, 240);
}

TEST_F(Drawing, NoColourMeansTheCurrentColour) {
    set_color(13);
    draw_line({0, 0}, {9, 0}, current_colour);
    plot_point({0, 1}, current_colour);
    draw_circle({50, 50}, 5, current_colour);
    EXPECT_EQ(count(13, 0, 0, 9, 1), 11);
    EXPECT_EQ(pixel(55, 50), 13);
    EXPECT_EQ(current_text_colour(), 13); // drawing in a given colour does not change it
    draw_line({0, 5}, {1, 5}, 4);
    EXPECT_EQ(current_text_colour(), 13);
}

// The full circle of radius r about (cx, cy): the four extreme points, 4-fold symmetry, and
// nothing off the ring.
void expect_full_ring(int cx, int cy, int r, int colour) {
    for (int dy = -r - 1; dy <= r + 1; ++dy) {
        for (int dx = -r - 1; dx <= r + 1; ++dx) {
            const int here = pixel(cx + dx, cy + dy);
            EXPECT_EQ(here, pixel(cx - dx, cy + dy));
            EXPECT_EQ(here, pixel(cx + dx, cy - dy));
            EXPECT_EQ(here, pixel(cx + dy, cy + dx));
            const float distance = std::hypot(float(dx), float(dy));
            if (here == colour) {
                EXPECT_NEAR(distance, r, 0.75f) << dx << "," << dy;
            }
        }
    }
    for (const auto& [dx, dy] : {std::pair{r, 0}, {-r, 0}, {0, r}, {0, -r}}) {
        EXPECT_EQ(pixel(cx + dx, cy + dy), colour);
    }
}

TEST_F(Drawing, WholeCircle) {
    draw_circle({100, 100}, 10, 5);
    expect_full_ring(100, 100, 10, 5);
    const int ring = count(5);
    EXPECT_GT(ring, 50);
    // The same as an arc from 0 to 2 pi; the radius rounds like a coordinate.
    draw_circle({100.5f, 100.4f}, 10.5f, 0, 0, 2 * pi);
    EXPECT_EQ(count(5), 0);
    draw_circle({300, 300}, 0, 8);
    EXPECT_EQ(count(8), 1);
    EXPECT_EQ(pixel(300, 300), 8);
}

TEST_F(Drawing, CircleOffTheEdgeDrawsItsVisiblePart) {
    draw_circle({0, 0}, 30, 6);
    EXPECT_EQ(pixel(30, 0), 6);
    EXPECT_EQ(pixel(0, 30), 6);
    EXPECT_GT(count(6), 20);
}

struct ArcCase {
    const char* name;
    float start;
    float end;
    // The half drawn: the pixels (dx, dy) from the centre with side_x dx + side_y dy > 0.
    int side_x;
    int side_y;
};

class Arcs : public ScreenTest, public ::testing::WithParamInterface<ArcCase> {};

// A half circle about (200, 200), radius 30: every pixel of the whole ring on its side, nothing
// on the other side, and both ends of the diameter that bounds it.
TEST_P(Arcs, HalfCircleIsCompleteOnItsSide) {
    const ArcCase& c = GetParam();
    draw_circle({200, 200}, 30, 15);
    const std::vector<std::uint8_t> ring(screen_pixels(),
                                         screen_pixels() + screen_width * screen_height);
    clear_screen();
    draw_circle({200, 200}, 30, 15, c.start, c.end);
    for (int y = 165; y <= 235; ++y) {
        for (int x = 165; x <= 235; ++x) {
            const int side = c.side_x * (x - 200) + c.side_y * (y - 200);
            if (side > 0 && PictureView(ring.data()).at(x, y) == 15) {
                EXPECT_EQ(pixel(x, y), 15) << c.name << " missing " << x << "," << y;
            }
            if (side < 0) {
                EXPECT_EQ(pixel(x, y), 0) << c.name << " stray " << x << "," << y;
            }
        }
    }
    // The ends: 30 pixels from the centre across the side direction.
    EXPECT_EQ(pixel(200 + 30 * c.side_y, 200 + 30 * c.side_x), 15) << c.name;
    EXPECT_EQ(pixel(200 - 30 * c.side_y, 200 - 30 * c.side_x), 15) << c.name;
}

const float quarter = pi / 2;
const float a90 = 90 * pi / 180;

INSTANTIATE_TEST_SUITE_P(
    Halves, Arcs,
    ::testing::Values(ArcCase{"upper", 0, pi, 0, -1}, ArcCase{"lower", pi, 2 * pi, 0, 1},
                      ArcCase{"right_through_0", 3 * quarter, quarter, 1, 0},
                      ArcCase{"left", quarter, 3 * quarter, -1, 0},
                      ArcCase{"negative_start", -quarter, quarter, 1, 0},
                      // The observers' horizon spheres at alfa = +90 and -90, computed as the view
                      // does; one angle of each is 2 pi.
                      ArcCase{"right_observer_at_90", 1.5f * pi + a90, 0.5f * pi + a90, 0, -1},
                      ArcCase{"left_observer_at_90", 0.5f * pi - a90, 1.5f * pi - a90, 0, -1},
                      ArcCase{"left_observer_at_minus_90", 0.5f * pi + a90, 1.5f * pi + a90, 0, 1},
                      ArcCase{"right_observer_at_minus_90", 1.5f * pi - a90, 0.5f * pi - a90, 0,
                              1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, ArcEndsAreDrawnAndMatchTheObserversHorizonLine) {
    // The terrestrial view's right observer at alfa = 53: P (370, 100), horizon line from
    // (346, 82) to (394, 118), zenith point (388, 76).
    const float a = 53 * pi / 180;
    const Point p{280 + 150 * std::cos(a), 220 + -150 * std::sin(a)};
    const float tx = 30 * std::sin(a);
    const float ty = 30 * std::cos(a);
    draw_line(p, {280 + 180 * std::cos(a), 220 + -180 * std::sin(a)}, 13);
    EXPECT_EQ(pixel(370, 100), 13);
    EXPECT_EQ(pixel(388, 76), 13);
    draw_line({p.x - tx, p.y - ty}, {p.x + tx, p.y + ty}, 15);
    EXPECT_EQ(pixel(346, 82), 15);
    EXPECT_EQ(pixel(394, 118), 15);
    clear_screen();
    draw_circle(p, 30, 15, 1.5f * pi + a, 0.5f * pi + a);
    EXPECT_EQ(pixel(346, 82), 15);
    EXPECT_EQ(pixel(394, 118), 15);
    EXPECT_EQ(pixel(388, 76), 15); // through the zenith point
    EXPECT_EQ(pixel(352, 124), 0); // not on the Earth's side
    const int drawn = count(15);
    draw_circle(p, 30, 0, 1.5f * pi + a, 0.5f * pi + a);
    EXPECT_EQ(count(15), 0);
    EXPECT_GT(drawn, 60);
}

TEST_F(Drawing, ArcFromGreaterToSmallerAngleRunsThroughZero) {
    draw_circle({100, 100}, 20, 3, 0.25f * pi, 0.75f * pi); // the top quarter only
    EXPECT_EQ(pixel(100, 80), 3);
    EXPECT_EQ(pixel(120, 100), 0);
    EXPECT_EQ(pixel(100, 120), 0);
    clear_screen();
    draw_circle({100, 100}, 20, 3, 0.75f * pi, 0.25f * pi); // all but the top quarter
    EXPECT_EQ(pixel(100, 80), 0);
    EXPECT_EQ(pixel(120, 100), 3);
    EXPECT_EQ(pixel(100, 120), 3);
    EXPECT_EQ(pixel(80, 100), 3);
}

// An arc's pixels are worked out once for its radius and angles and kept for the next drawings:
// drawn again, elsewhere and after more shapes than are kept, each arc has the same pixels, moved
// with its centre (each stays on the screen). The shapes share radii and angles pairwise, so that a
// shape found by only one of them would show.
TEST_F(Drawing, AnArcDrawnAgainHasTheSamePixels) {
    struct Shape {
        float radius, start, end;
    };
    const std::vector<Shape> shapes = {
        {20, 0, pi},  {20, 0, 0.5f * pi}, {20, 0.5f * pi, pi},
        {21, 0, pi},  {21, 0.3f, 0.2f},   {22, -0.5f * pi, 0.5f * pi},
        {23, 0, pi},  {24, pi, 2 * pi},   {26, 1.5f * pi, 0.5f},
        {150, 0, pi}, {190, 0.1f, 2.0f},
    };
    const auto picture_of = [&](const Shape& shape, Point centre) {
        clear_screen();
        draw_circle(centre, shape.radius, 15, shape.start, shape.end);
        return std::vector<std::uint8_t>(screen_pixels(),
                                         screen_pixels() + screen_width * screen_height);
    };
    std::vector<std::vector<std::uint8_t>> first;
    for (const Shape& shape : shapes) {
        first.push_back(picture_of(shape, {200, 200}));
    }
    for (std::size_t i = shapes.size(); i-- > 0;) {
        const std::vector<std::uint8_t> again = picture_of(shapes[i], {230, 210});
        const PictureView before(first[i].data());
        const PictureView after(again.data());
        int differing = 0;
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                const bool inside = x >= 30 && y >= 10;
                const std::uint8_t moved = inside ? before.at(x - 30, y - 10) : std::uint8_t{0};
                differing += after.at(x, y) != moved;
            }
        }
        EXPECT_EQ(differing, 0) << "shape " << i;
    }
}

TEST_F(Drawing, ScreenVersionChangesWithThePicture) {
    const auto before = screen_version();
    plot_point({1, 1}, 1);
    const auto after_point = screen_version();
    EXPECT_NE(after_point, before);
    print_text("x");
    EXPECT_NE(screen_version(), after_point);
}

TEST_F(Drawing, ArgumentsOutOfRangeStopTheProgram) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_STOPS(plot_point({1, 1}, 16));
    EXPECT_STOPS(plot_point({1, 1}, -1));
    EXPECT_STOPS(set_color(16));
    EXPECT_STOPS(draw_line({0, 0}, {32767.5f, 0}, 1)); // rounds to 32768
    EXPECT_STOPS(draw_line({-32768.6f, 0}, {0, 0}, 1));
    EXPECT_STOPS(plot_point({nan, 0}, 1));
    EXPECT_STOPS(draw_circle({100, 100}, -1, 1));
    EXPECT_STOPS(draw_circle({100, 100}, nan, 1));
    EXPECT_STOPS(draw_circle({100, 100}, 10, 1, 0, 6.3f));
    EXPECT_STOPS(draw_circle({100, 100}, 10, 1, -6.3f, 0));
    EXPECT_STOPS(draw_circle({100, 100}, 10, 1, nan, 0));
    EXPECT_EQ(count(1), 0);
    // The limits themselves are accepted.
    draw_line({-32768, 32767}, {32767.4f, -32768.4f}, 1);
    draw_circle({100, 100}, 10, 2, -2 * pi, 2 * pi);
    draw_circle({100, 100}, 10, 2, 1.5f * pi + a90, 0.5f * pi + a90);
    EXPECT_EQ(pen_position().x, 100);
}

} // namespace
