/*
 * Animates the Sun's daily path on a vertical section of the sky for a typed latitude.
 * solar_paths_view reads a latitude, derives its geometry, clears the screen and sweeps until a
 * key is pressed, then asks again; a number outside -90 to 90 ends the loop. One SolarPathsState
 * passes through the steps and keeps the ends of the last path, which the next step needs for
 * erasing. The geometry must be worked out before a path is drawn, since the rotations read cos_c
 * and sin_c.
 */
#include "views/solar_paths.h"

#include "services/run_values.h"
#include "services/services.h"
#include "text/edition.h"
#include "text/texts.h"
#include "views/views.h"

#include <cmath>

namespace solar {

namespace {

constexpr float vault_radius = 150;
// The literals 320 and 300 in the drawing calls repeat this point, so they must change together
// with it.
constexpr Point section_centre{320, 300};
constexpr int summer_north_colour = 3;
constexpr int winter_north_colour = 2;
constexpr int north_colour = 9;
constexpr int south_colour = 10;
constexpr int equator_colour = 14;
constexpr int prompt_colour = 11;

constexpr const char* prompt_tune = "l12o4d";
constexpr const char* end_tune = "l12o4dp12d";
// Blanks the legend and the labels, rows 24 to 27 from column 1.
constexpr const char* legend_blanks = "                           ";

const SolarTexts& text() {
    return texts().solar;
}

void draw_pole_label(const SolarPathsState& state) {
    locate(26, 1);
    if (state.alfa == 0) {
        set_color(15);
        print_text(text().pole_label_start);
        set_color(north_colour);
        print_text(text().pole_label_north_piece);
        set_color(south_colour);
        print_text_nl(text().pole_label_south_piece);
    } else if (state.alfa > 0) {
        set_color(north_colour);
        print_text_nl(text().pole_label_north);
    } else {
        set_color(south_colour);
        print_text_nl(text().pole_label_south);
    }
}

// The words at the two ends of the horizon: at the poles both ends point the same way.
void draw_horizon_labels(const SolarPathsState& state) {
    const char* left = text().south;
    const char* right = text().north;
    if (state.alfa == 90) {
        // The colour marks the pole underfoot, not the direction: at 90 both ends read south, but
        // in north_colour.
        set_color(north_colour);
        right = text().south;
    } else if (state.alfa == -90) {
        set_color(south_colour);
        left = text().north;
    } else {
        set_color(15);
    }
    locate(19, 15);
    print_text_nl(left);
    locate(19, 62);
    print_text_nl(right);
}

// Until a key is pressed: the section, an upward and a downward sweep, again and again over the
// same picture. The key is dropped.
void sweep_until_key(SolarPathsState& state) {
    // Draws from state.sweep, the same variable run_sweep advances by reference. An empty poll_key
    // result keeps the sweep going; a key is noticed only after the path is drawn and the wait is
    // over.
    const auto step = [&state] {
        draw_day_path(state);
        wait_seconds(step_seconds);
        return poll_key().empty();
    };
    for (;;) {
        draw_section(state);
        if (!run_sweep(SweepDirection::up, tilt, state.sweep, step)) {
            return;
        }
        if (!run_sweep(SweepDirection::down, tilt, state.sweep, step)) {
            return;
        }
    }
}

void show_end_screen(SolarPathsState& state) {
    locate(24, 1);
    // Each print ends its row, so the loop walks down the four rows and leaves the cursor on row
    // 28 for the hint.
    for (int row = 24; row <= 27; ++row) {
        print_text_nl(legend_blanks);
    }
    play(end_tune);
    set_color(prompt_colour);
    print_text_nl(text().press_key_hint);
    set_color(15);
    state.end_key = wait_key();
}

} // namespace

// With c = 0.8 and s = 0.6 the point (-150, 0) gets x = -120 here and y = 90 from rotate_y.
float rotate_x(float a, float b, float c, float s) {
    return a * c + b * s;
}
float rotate_y(float a, float b, float c, float s) {
    return -a * s + b * c;
}

// Repeated addition rounds, so the last value used may fall just short of the limit. A full sweep
// leaves the variable past the limit, and the next sweep sets its own start.
bool run_sweep(SweepDirection direction, float limit, float& sweep,
               const std::function<bool()>& step) {
    if (direction == SweepDirection::up) {
        for (sweep = -limit; sweep <= limit; sweep = sweep + sweep_step) {
            if (!step()) {
                return false;
            }
        }
    } else {
        for (sweep = limit; sweep >= -limit; sweep = sweep + -sweep_step) {
            if (!step()) {
                return false;
            }
        }
    }
    return true;
}

// For alfa = 53 the colatitude is 37 degrees, giving axis_dx about 90 and axis_dy about 120. South
// of the equator cos_c and axis_dy turn negative.
void work_out_latitude_geometry(SolarPathsState& state) {
    state.colatitude = (90 - state.alfa) * pi / 180;
    state.cos_c = std::cos(state.colatitude);
    state.sin_c = std::sin(state.colatitude);
    state.axis_dx = vault_radius * state.sin_c;
    state.axis_dy = vault_radius * state.cos_c;
}

void draw_section(const SolarPathsState& state) {
    set_color(15);
    locate(24, 45);
    print_using(text().latitude_template, state.alfa);
    locate(27, 41);
    set_color(prompt_colour);
    print_text_nl(text().key_hint);
    locate(24, 1);
    set_color(summer_north_colour);
    print_text_nl(text().summer_north);
    locate(25, 1);
    set_color(winter_north_colour);
    print_text_nl(text().winter_north);
    draw_pole_label(state);
    locate(27, 1);
    set_color(equator_colour);
    print_text_nl(text().equator);
    set_color(15);
    locate(9, 37);
    print_text_nl(text().zenith);
    draw_horizon_labels(state);
    // draw_horizon_labels can leave a pole's colour set, and the arc in draw_section_lines takes
    // the current colour.
    set_color(15);
    draw_section_lines(state);
}

void draw_section_lines(const SolarPathsState& state) {
    draw_circle(section_centre, vault_radius, current_colour, 0, pi);

    const Point south_point{320 - vault_radius, 300};
    const Point north_point{vault_radius + 320, 300};
    if (state.alfa == 0) {
        // The pole axis lies in the horizon.
        draw_line(south_point, section_centre, south_colour);
        draw_line(section_centre, north_point, north_colour);
    } else if (std::fabs(state.alfa) == 90) {
        // The equator lies in the horizon.
        draw_line(south_point, north_point, equator_colour);
    } else {
        draw_line(south_point, north_point, 15);
    }

    // Only the raised pole gets an axis. At alfa = -30 axis_dy is -75, so the south end lies at y
    // = 225, above the horizon at 300.
    if (state.alfa > 0) {
        draw_line(section_centre, {state.axis_dx + 320, 300 - state.axis_dy}, north_colour);
    } else {
        draw_line(section_centre, {320 - state.axis_dx, state.axis_dy + 300}, south_colour);
    }
    // The equator is perpendicular to the axis, hence the swapped extents: at alfa = 53 it ends
    // near (200, 210), on the south side.
    draw_line(section_centre, {320 - state.axis_dy, 300 - state.axis_dx}, equator_colour);
}

void ask_latitude(SolarPathsState& state) {
    play(prompt_tune);
    // The END hint goes where draw_section put its key hint.
    locate(27, 41);
    set_color(3);
    print_text_nl(text().end_hint);
    locate(25, 41);
    set_color(prompt_colour);
    state.alfa = input_number(text().prompt, true);
    set_color(15);
}

void draw_day_path(SolarPathsState& state) {
    const float r = state.sweep * pi / 180;
    const float v = vault_radius * std::sin(-r);
    const float u = vault_radius * std::cos(-r);

    // Saved before the new ends replace them and already clipped, so erasing retraces the line as
    // it was drawn.
    state.prev_x1 = state.x1;
    state.prev_y1 = state.y1;
    state.prev_x2 = state.x2;
    state.prev_y2 = state.y2;

    // The ends (-u, v) and (u, v) belong to an upright pole axis; the turn by the colatitude tilts
    // them. At alfa = 53 and sweep 0 they become about (-120, 90) and (120, -90).
    state.x1 = rotate_x(-u, v, state.cos_c, state.sin_c);
    state.y1 = rotate_y(-u, v, state.cos_c, state.sin_c);
    state.x2 = rotate_x(u, v, state.cos_c, state.sin_c);
    state.y2 = rotate_y(u, v, state.cos_c, state.sin_c);

    if (state.y1 < 0 && state.y2 < 0) {
        // Below the horizon: nothing is drawn, and the last path above stays on the screen.
        for (state.delay = 1; state.delay <= 1000; ++state.delay) {
        }
        return;
    }
    if (state.y1 * state.y2 < 0) {
        clip_to_horizon(state);
    }

    draw_line({state.prev_x1 + 320, 300 - state.prev_y1},
              {state.prev_x2 + 320, 300 - state.prev_y2}, 0);
    // A sweep of exactly 0 keeps the colour of the path before it.
    if (state.sweep < 0) {
        state.path_colour = summer_north_colour;
    } else if (state.sweep > 0) {
        state.path_colour = winter_north_colour;
    }
    draw_line({state.x1 + 320, 300 - state.y1}, {state.x2 + 320, 300 - state.y2},
              static_cast<int>(std::lrint(state.path_colour)));
    // Erasing in colour 0 also cuts the section lines it crosses, so they are repainted.
    draw_section_lines(state);
}

void clip_to_horizon(SolarPathsState& state) {
    // Interpolates to y = 0. The caller ensures ends on opposite sides, so the divisor is not
    // zero. From (-120, 90) to (120, -90) this gives -120 - 240 * 90 / -180 = 0.
    state.horizon_x = state.x1 - (state.x2 - state.x1) * state.y1 / (state.y2 - state.y1);
    if (state.y1 < 0) {
        state.x1 = state.horizon_x;
        state.y1 = 0;
    }
    if (state.y2 < 0) {
        state.x2 = state.horizon_x;
        state.y2 = 0;
    }
}

} // namespace solar

void solar_paths_view() {
    using namespace solar;
    SolarPathsState state{};
    set_mode();
    // The axis extents are still zero here, so the axis and equator lines shrink to the centre.
    draw_section(state);
    ask_latitude(state);
    while (std::fabs(state.alfa) <= 90) {
        work_out_latitude_geometry(state);
        clear_screen();
        sweep_until_key(state);
        ask_latitude(state);
    }
    show_end_screen(state);
}
