// The terrestrial latitudes view (menu key T): a cross-section of the Earth through its axis with
// the latitude circle of latitude alfa seen edge-on, and at both ends of it an observer with
// horizon plane, visible half of the horizon sphere, zenith, the direction parallel to the equator
// and the direction of the celestial pole above the horizon. "+" and "-" move alfa by the
// increment, "*" and "/" double or halve the increment, SPACE leaves.
#include "views/views.h"

#include "services/run_values.h"
#include "services/services.h"
#include "text/edition.h"
#include "text/texts.h"

#include <cmath>
#include <string>

namespace {

constexpr int north_colour = 9;
constexpr int south_colour = 10;
constexpr int equator_colour = 14;
constexpr int zenith_colour = 13;
constexpr int earth_colour = 3;
constexpr int latitude_colour = 7;
constexpr int alfa_colour = 11;
constexpr int increment_colour = 3;
constexpr int horizon_colour = 15;

constexpr const char* alfa_template = "alfa = +##.## \xF8    ";
constexpr const char* increment_template = "increment=##.## \xF8    ";
// Blanks the visible part of the exit message.
constexpr int exit_message_blank_length = 47;

struct TerrestrialState {
    float alfa = 0;      // latitude, degrees
    float increment = 0; // step of "+" and "-", a power of two from 1/64 to 64
    Point earth_centre;
    float earth_radius = 0;
    float horizon_radius = 0;
    std::string key;

    // Derived from alfa at every figure cycle; the figure on the screen was drawn with them.
    float alfa_radians = 0;
    Point surface_offset;
    Point zenith_offset;
    Point horizon_offset;
    Point right_observer; // P
    Point left_observer;  // Q
};

void compute_derived_values(TerrestrialState& state) {
    const float a = state.alfa * pi / 180;
    const float zenith_distance = state.earth_radius + state.horizon_radius;
    state.alfa_radians = a;
    state.surface_offset = {state.earth_radius * cosf(a), -state.earth_radius * sinf(a)};
    state.zenith_offset = {zenith_distance * cosf(a), -zenith_distance * sinf(a)};
    state.horizon_offset = {state.horizon_radius * sinf(a), state.horizon_radius * cosf(a)};
    state.right_observer = {state.earth_centre.x + state.surface_offset.x,
                            state.earth_centre.y + state.surface_offset.y};
    state.left_observer = {state.earth_centre.x - state.surface_offset.x,
                           state.earth_centre.y + state.surface_offset.y};
}

// Elements 2 to 17 of the figure, in their colours, or all in colour 0 when erasing. The Earth
// circle (element 1) is left to draw_figure.
void draw_figure_elements(const TerrestrialState& state, bool erasing) {
    const auto colour = [erasing](Colour drawn) { return erasing ? Colour(0) : drawn; };
    const Point p = state.right_observer;
    const Point q = state.left_observer;
    const float a = state.alfa_radians;
    const float zx = state.zenith_offset.x;
    const float zy = state.zenith_offset.y;
    const float tx = state.horizon_offset.x;
    const float ty = state.horizon_offset.y;

    draw_line({430, 220}, {460, 220}, colour(equator_colour));                     // 2
    draw_line({130, 220}, {100, 220}, colour(equator_colour));                     // 3
    draw_line({280, 370}, {280, 400}, colour(south_colour));                       // 4
    draw_line({280, 70}, {280, 40}, colour(north_colour));                         // 5
    draw_line({280, 220}, p, colour(alfa_colour));                                 // 6
    draw_line({280, 220}, {430, 220}, colour(alfa_colour));                        // 7
    draw_line(q, p, colour(latitude_colour));                                      // 8
    draw_line(p, {280 + zx, 220 + zy}, colour(zenith_colour));                     // 9
    draw_line(q, {280 - zx, 220 + zy}, colour(zenith_colour));                     // 10
    draw_line({p.x - tx, p.y - ty}, {p.x + tx, p.y + ty}, colour(current_colour)); // 11
    draw_line({q.x - tx, q.y + ty}, {q.x + tx, q.y - ty}, colour(current_colour)); // 12
    draw_circle(p, 30, colour(current_colour), 1.5f * pi + a, 0.5f * pi + a);      // 13
    draw_circle(q, 30, colour(current_colour), 0.5f * pi - a, 1.5f * pi - a);      // 14
    draw_line(p, {p.x + 30, p.y}, colour(equator_colour));                         // 15
    draw_line(q, {q.x - 30, q.y}, colour(equator_colour));                         // 16
    // 17: the celestial pole above the horizon; on the equator both poles lie on it.
    if (state.alfa == 0) {
        draw_line(p, {p.x, p.y - 30}, colour(north_colour));
        draw_line(p, {p.x, p.y + 30}, colour(south_colour));
        draw_line(q, {q.x, q.y - 30}, colour(north_colour));
        draw_line(q, {q.x, q.y + 30}, colour(south_colour));
    } else if (state.alfa > 0) {
        draw_line(p, {p.x, p.y - 30}, colour(north_colour));
        draw_line(q, {q.x, q.y - 30}, colour(north_colour));
    } else {
        draw_line(p, {p.x, p.y + 30}, colour(south_colour));
        draw_line(q, {q.x, q.y + 30}, colour(south_colour));
    }
}

void draw_figure(const TerrestrialState& state) {
    draw_circle({280, 220}, 150, earth_colour); // 1, which also mends what erasing took from it
    draw_figure_elements(state, false);
}

// Draws the figure on the screen again in colour 0, before alfa changes.
void erase_figure(const TerrestrialState& state) {
    draw_figure_elements(state, true);
}

void print_legend(const TerrestrialTexts& text) {
    locate(4, 3);
    set_color(north_colour);
    print_text_nl(text.north_pole);
    locate(14, 3);
    set_color(equator_colour);
    print_text_nl(text.equator);
    locate(24, 3);
    set_color(south_colour);
    print_text_nl(text.south_pole);
    locate(4, 60);
    set_color(earth_colour);
    print_text_nl(text.earth);
    locate(6, 60);
    set_color(horizon_colour);
    print_text_nl(text.horizon_sphere);
    locate(8, 60);
    set_color(zenith_colour);
    print_text_nl(text.zenith);
    locate(10, 60);
    set_color(latitude_colour);
    print_text_nl(text.latitude_circle);
}

// Brings alfa into range, shows the values and the prompt and draws the figure for them.
void start_figure_cycle(TerrestrialState& state, const TerrestrialTexts& text) {
    if (state.alfa < -90) {
        state.alfa = -90;
    }
    if (state.alfa > 90) {
        state.alfa = 90;
    }
    compute_derived_values(state);
    locate(14, 60);
    set_color(alfa_colour);
    print_using(alfa_template, state.alfa);
    locate(28, 1);
    print_text_nl(text.prompt);
    locate(16, 60);
    set_color(increment_colour);
    print_using(increment_template, state.increment);
    set_color(horizon_colour);
    draw_figure(state);
}

// "*" and "/": only the value is shown again, in the colour of the moment.
void show_changed_increment(const TerrestrialState& state) {
    locate(16, 60);
    print_using(increment_template, state.increment);
}

// The exit tune and message; the first key blanks the message, the second one leaves.
void leave_view(TerrestrialState& state, const TerrestrialTexts& text) {
    play("l12o4dp12d");
    locate(28, 1);
    set_color(alfa_colour);
    print_text_nl(text.exit_message);
    set_color(15);
    state.key = wait_key();
    locate(28, 1);
    print_text_nl(std::string(exit_message_blank_length, ' '));
    state.key = wait_key();
}

} // namespace

void terrestrial_latitudes_view() {
    const TerrestrialTexts& text = texts().terrestrial;
    TerrestrialState state{};
    pi = 4 * atanf(1);
    state.earth_radius = 150;
    state.horizon_radius = 30;
    state.alfa = 53;
    state.increment = 1;
    state.earth_centre = {280, 220};
    set_mode();
    print_legend(text);
    play("l12o4d");

    for (;;) {
        start_figure_cycle(state, text);
        bool figure_changes = false;
        while (!figure_changes) {
            state.key = wait_key();
            if (state.key == " ") {
                leave_view(state, text);
                return;
            }
            if (state.key == "+") {
                erase_figure(state);
                state.alfa = state.alfa + state.increment;
                figure_changes = true;
            } else if (state.key == "-") {
                erase_figure(state);
                state.alfa = state.alfa - state.increment;
                figure_changes = true;
            } else if (state.key == "*") {
                state.increment = state.increment * 2;
                if (state.increment > 64) {
                    state.increment = 64;
                }
                show_changed_increment(state);
            } else if (state.key == "/") {
                state.increment = state.increment * 0.5f;
                if (state.increment < 0.015625f) {
                    state.increment = 0.015625f;
                }
                show_changed_increment(state);
            }
        }
    }
}
