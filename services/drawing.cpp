// Points, lines and circles on the picture, in colour numbers, clipped to the screen.
#include "services/internal.h"
#include "services/screen_buffer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The largest arc angle accepted. A caller's 2 pi computed in single precision as 1.5 pi + pi / 2
// (pi = 4 atan(1)) equals it exactly.
const float two_pi = 8.0f * std::atan(1.0f);

int drawing_colour(const Where& where, Colour colour) {
    return colour.is_current() ? screen().colour : checked_colour(where, colour.number());
}

// The picture's pixels, found once for a whole line or arc rather than at every pixel.
class PixelTarget {
  public:
    explicit PixelTarget(int colour)
        : picture_(screen().picture()), colour_(static_cast<std::uint8_t>(colour)) {}

    void put(int x, int y) const {
        if (x >= 0 && x < screen_width && y >= 0 && y < screen_height) {
            picture_.at(x, y) = colour_;
        }
    }

  private:
    MutablePictureView picture_;
    std::uint8_t colour_;
};

// Bresenham's line between the rounded ends, both ends included; the same ends in the same order
// always give the same pixels.
void line_pixels(int x0, int y0, int x1, int y1, int colour) {
    const PixelTarget target(colour);
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int step_x = x0 < x1 ? 1 : -1;
    const int step_y = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        target.put(x0, y0);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += step_x;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += step_y;
        }
    }
}

int checked_radius(const Where& where, float radius) {
    const float rounded = std::nearbyint(radius);
    if (!(rounded >= 0.0f && rounded <= 32767.0f)) {
        argument_error(where, "radius " + std::to_string(radius) + " is not within 0 ... 32767");
    }
    return static_cast<int>(rounded);
}

float checked_angle(const Where& where, float angle) {
    if (!(std::fabs(angle) <= two_pi)) {
        argument_error(where, "angle " + std::to_string(angle) + " is beyond 2 pi");
    }
    return angle;
}

// Calls visit(dx, dy) for every pixel of the midpoint circle of this radius (some pixels twice).
template <typename Visit> void circle_offsets(int radius, Visit visit) {
    int x = radius;
    int y = 0;
    int error = 1 - radius;
    while (x >= y) {
        visit(x, y), visit(y, x), visit(-y, x), visit(-x, y);
        visit(-x, -y), visit(-y, -x), visit(y, -x), visit(x, -y);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
}

// The point at angle a of the circle, rounded: (x + r cos a, y - r sin a).
void plot_arc_end(const PixelTarget& target, Point centre, float radius, float angle) {
    const float x = std::nearbyint(centre.x + radius * std::cos(angle));
    const float y = std::nearbyint(centre.y - radius * std::sin(angle));
    target.put(static_cast<int>(x), static_cast<int>(y));
}

// Whether the circle's pixel at (dx, dy) from the centre lies on the arc counter-clockwise from
// start over span.
bool on_arc(int dx, int dy, float start, float span) {
    // y grows downwards, so the angle up the screen is that of -dy.
    float from_start =
        std::fmod(std::atan2(static_cast<float>(-dy), static_cast<float>(dx)) - start, two_pi);
    if (from_start < 0) {
        from_start += two_pi;
    }
    return from_start <= span;
}

// The offsets from the centre of an arc's pixels, for one radius and pair of angles. Working them
// out takes an arc tangent a pixel; a drawing redraws the same arcs again and again (the solar
// section at every step of its sweep), so the last few shapes are kept.
struct ArcShape {
    int radius = -1;
    float start = 0;
    float end = 0;
    std::vector<std::array<std::int16_t, 2>> offsets;
};

// Shapes of a larger radius are worked out at every drawing: their offsets would take too much
// room to keep.
constexpr int largest_kept_radius = 2048;
constexpr std::size_t kept_shapes = 8;

bool same_angle(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

const ArcShape& arc_shape(int radius, float start, float end, float span) {
    static std::array<ArcShape, kept_shapes> kept;
    static std::size_t next = 0;
    for (const ArcShape& shape : kept) {
        if (shape.radius == radius && same_angle(shape.start, start) &&
            same_angle(shape.end, end)) {
            return shape;
        }
    }
    ArcShape& shape = kept[next];
    next = (next + 1) % kept_shapes;
    shape.radius = radius;
    shape.start = start;
    shape.end = end;
    shape.offsets.clear();
    circle_offsets(radius, [&](int dx, int dy) {
        if (on_arc(dx, dy, start, span)) {
            shape.offsets.push_back({static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy)});
        }
    });
    return shape;
}

void arc_pixels(Point centre, float radius, int colour, float start, float end) {
    const PixelTarget target(colour);
    const int cx = static_cast<int>(std::nearbyint(centre.x));
    const int cy = static_cast<int>(std::nearbyint(centre.y));
    const int whole_radius = static_cast<int>(std::nearbyint(radius));
    // Counter-clockwise from start; through angle 0 when start > end.
    const float span = end >= start ? end - start : end - start + two_pi;
    if (span >= two_pi) {
        circle_offsets(whole_radius, [&](int dx, int dy) { target.put(cx + dx, cy + dy); });
        return;
    }
    if (whole_radius <= largest_kept_radius) {
        for (const auto& [dx, dy] : arc_shape(whole_radius, start, end, span).offsets) {
            target.put(cx + dx, cy + dy);
        }
    } else {
        circle_offsets(whole_radius, [&](int dx, int dy) {
            if (on_arc(dx, dy, start, span)) {
                target.put(cx + dx, cy + dy);
            }
        });
    }
    plot_arc_end(target, centre, radius, start);
    plot_arc_end(target, centre, radius, end);
}

} // namespace

void plot_point(Point point, Colour colour, Where where) {
    begin_operation(where);
    const int number = drawing_colour(where, colour);
    const int x = checked_coordinate(where, point.x);
    const int y = checked_coordinate(where, point.y);
    put_pixel(x, y, number);
    mark_picture_changed();
    screen().pen = point;
}

void draw_line(Point from, Point to, Colour colour, Where where) {
    begin_operation(where);
    const int number = drawing_colour(where, colour);
    const int x0 = checked_coordinate(where, from.x);
    const int y0 = checked_coordinate(where, from.y);
    const int x1 = checked_coordinate(where, to.x);
    const int y1 = checked_coordinate(where, to.y);
    line_pixels(x0, y0, x1, y1, number);
    mark_picture_changed();
    screen().pen = to;
}

void draw_line(Point to, Colour colour, Where where) {
    // The pen always holds coordinates that were accepted.
    draw_line(screen().pen, to, colour, where);
}

void draw_circle(Point centre, float radius, Colour colour, Where where) {
    draw_circle(centre, radius, colour, 0.0f, two_pi, where);
}

void draw_circle(Point centre, float radius, Colour colour, float start, float end, Where where) {
    begin_operation(where);
    const int number = drawing_colour(where, colour);
    checked_coordinate(where, centre.x);
    checked_coordinate(where, centre.y);
    checked_radius(where, radius);
    checked_angle(where, start);
    checked_angle(where, end);
    arc_pixels(centre, radius, number, start, end);
    mark_picture_changed();
    screen().pen = centre;
}
