// Points, lines and circles on the picture, in colour numbers, clipped to the screen.
#include "services/internal.h"
#include "services/screen_buffer.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The largest arc angle accepted. A caller's 2 pi computed in single precision as 1.5 pi + pi / 2
// (pi = 4 atan(1)) equals it exactly.
const float two_pi = 8.0f * std::atan(1.0f);

int drawing_colour(const Where& where, Colour colour) {
    return colour.is_current() ? screen().colour : checked_colour(where, colour.number());
}

// Bresenham's line between the rounded ends, both ends included; the same ends in the same order
// always give the same pixels.
void line_pixels(int x0, int y0, int x1, int y1, int colour) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int step_x = x0 < x1 ? 1 : -1;
    const int step_y = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        put_pixel(x0, y0, colour);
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
void plot_arc_end(Point centre, float radius, float angle, int colour) {
    const float x = std::nearbyint(centre.x + radius * std::cos(angle));
    const float y = std::nearbyint(centre.y - radius * std::sin(angle));
    put_pixel(static_cast<int>(x), static_cast<int>(y), colour);
}

void arc_pixels(Point centre, float radius, int colour, float start, float end) {
    const int cx = static_cast<int>(std::nearbyint(centre.x));
    const int cy = static_cast<int>(std::nearbyint(centre.y));
    const int whole_radius = static_cast<int>(std::nearbyint(radius));
    // Counter-clockwise from start; through angle 0 when start > end.
    const float span = end >= start ? end - start : end - start + two_pi;
    const bool whole_circle = span >= two_pi;
    circle_offsets(whole_radius, [&](int dx, int dy) {
        if (!whole_circle) {
            // y grows downwards, so the angle up the screen is that of -dy.
            float from_start = std::fmod(
                std::atan2(static_cast<float>(-dy), static_cast<float>(dx)) - start, two_pi);
            if (from_start < 0) {
                from_start += two_pi;
            }
            if (from_start > span) {
                return;
            }
        }
        put_pixel(cx + dx, cy + dy, colour);
    });
    if (!whole_circle) {
        plot_arc_end(centre, radius, start, colour);
        plot_arc_end(centre, radius, end, colour);
    }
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
