// Stages 1 to 7 of the celestial vault view: the horizon and the vault, the north-south, zenith
// and east-west lines, the equator's meridian line, the equator and the polar axis.
//
// A horizontal direction with azimuth parameter theta projects to (200 cos theta, 70 sin theta),
// the zenith to (0, 200). Azimuth 20 is West, 110 South, 200 East and 290 North: North lies in
// front, at the lower right.
#include "views/celestial_vault_state.h"

#include "services/services.h"
#include "text/edition.h"
#include "text/texts.h"

#include <cmath>

namespace celestial {

namespace {

const int cardinal_colour = 12;
const int equator_plane_colour = 10;
const int north_axis_colour = 11;
const int south_axis_colour = 9;

const CelestialTexts& text() {
    return texts().celestial;
}

Offset horizontal_direction(float azimuth_degrees) {
    const float theta = radians(azimuth_degrees);
    return {200 * cosf(theta), 70 * sinf(theta)};
}

void print_label(int row, int column, const char* label) {
    locate(row, column);
    print_text_nl(label);
}

bool at_a_pole(float alfa) {
    return alfa == 90 || alfa == -90;
}

} // namespace

bool draw_horizon(const CelestialVaultState& state) {
    for (int i = 0; i <= 360; ++i) {
        const Point horizon_point = ahead(horizontal_direction(i));
        // The back half as separate grey dots, the front half as a solid white line.
        const int horizon_colour = i < 180 ? 7 : 15;
        if (i < 180) {
            plot_point(horizon_point, horizon_colour);
        } else {
            draw_line(horizon_point, horizon_colour);
        }
        if (state.vault_wanted && i % 10 == 0) {
            draw_vault_arc(i, horizon_colour);
        }
        if (space_check()) {
            return true;
        }
    }
    return false;
}

void draw_vault_arc(int i, int horizon_colour) {
    const float theta = radians(i);
    // The arcs over West, South, East and North form the meridian and the prime vertical.
    const bool cardinal = (i - 20) % 90 == 0;
    for (int j = 0; j <= 90; ++j) {
        const float height = radians(j);
        const float x = cosf(height) * 200 * cosf(theta);
        const float y = 200 * sinf(height) + cosf(height) * 70 * sinf(theta);
        if (cardinal) {
            draw_line(ahead({x, y}), cardinal_colour);
        } else {
            plot_point(ahead({x, y}), horizon_colour);
        }
    }
    // Back on the horizon, where the next horizon line starts.
    plot_point(ahead(horizontal_direction(i)), horizon_colour);
}

void draw_north_south_line(CelestialVaultState& state) {
    set_color(cardinal_colour);
    print_label(25, 45, state.alfa == 90 ? text().south : text().north);
    state.s = horizontal_direction(110);
    draw_line(opposite(state.s), ahead(state.s), cardinal_colour);
}

void draw_zenith_line() {
    set_color(cardinal_colour);
    print_label(5, 36, text().zenith);
    draw_line(observer, {observer.x, observer.y - 200}, cardinal_colour);
}

void draw_east_west_line(CelestialVaultState& state) {
    set_color(equator_plane_colour);
    print_label(10, 3, text().equator_plane);
    // At the poles East and West lie on the meridian too.
    const char* east = text().east;
    const char* west = text().west;
    if (state.alfa == 90) {
        east = west = text().south;
    } else if (state.alfa == -90) {
        east = west = text().north;
    }
    set_color(cardinal_colour);
    print_label(21, 8, east);
    print_label(18, 67, west);
    state.w = horizontal_direction(20);
    draw_line(opposite(state.w), ahead(state.w), equator_plane_colour);
}

void draw_equator_meridian_line(CelestialVaultState& state) {
    const float beta = radians(90 - state.alfa);
    state.m = {cosf(beta) * state.s.x, 200 * sinf(beta) + cosf(beta) * state.s.y};
    if (at_a_pole(state.alfa)) {
        // The whole diameter, lying in the horizon along the north-south line.
        draw_line(opposite(state.m), ahead(state.m), equator_plane_colour);
    } else {
        draw_line(observer, ahead(state.m), equator_plane_colour);
    }
}

bool draw_equator(const CelestialVaultState& state) {
    plot_point(ahead(state.w), equator_plane_colour);
    // The half above the horizon from West over the meridian to East; at the poles all of it.
    const float limit = at_a_pole(state.alfa) ? 360 : 180;
    for (float t = 0; t <= limit; t += 0.5f) {
        const float angle = radians(t);
        const float x = state.w.x * cosf(angle) + state.m.x * sinf(angle);
        const float y = state.w.y * cosf(angle) + state.m.y * sinf(angle);
        plot_point(ahead({x, y}), equator_plane_colour);
        if (space_check()) {
            return true;
        }
    }
    return false;
}

void draw_polar_axis(CelestialVaultState& state) {
    const float alfa = state.alfa;
    // The visible pole's half of the axis; on the equator both halves, lying on the horizon.
    set_color(alfa >= 0 ? north_axis_colour : south_axis_colour);
    print_label(13, 65, text().polar_axis);
    if (alfa <= 0) {
        set_color(south_axis_colour);
        print_label(14, 69, text().south_mark);
    }
    state.n = horizontal_direction(290);
    const float latitude = radians(alfa);
    state.q = {cosf(latitude) * state.n.x, 200 * sinf(latitude) + cosf(latitude) * state.n.y};
    if (alfa >= 0) {
        draw_line(observer, ahead(state.q), north_axis_colour);
    }
    if (alfa <= 0) {
        draw_line(observer, opposite(state.q), south_axis_colour);
    }
}

} // namespace celestial
