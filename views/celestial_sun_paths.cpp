// Stage 8 of the celestial vault view: the Sun's daily paths on the two extreme days of the year,
// declination +tilt and -tilt. Only what is above the horizon is drawn: solid north of the
// east-west vertical plane (in front), dotted south of it (behind), with rays from the observer
// to where the Sun rises and sets and a line along the polar axis to the centre of the path.
#include "views/celestial_vault_state.h"

#include "services/run_values.h"
#include "services/services.h"
#include "text/edition.h"
#include "text/texts.h"

#include <cmath>

namespace celestial {

namespace {

const int sun_path_colour = 14;
const int ray_colour = 8;
const int centre_line_colour = 7;

Offset scaled(float factor, Offset offset) {
    return {factor * offset.x, factor * offset.y};
}

} // namespace

bool draw_extreme_sun_paths(const CelestialVaultState& state) {
    set_color(sun_path_colour);
    locate(7, 55);
    print_text_nl(texts().celestial.sun_paths_label);
    if (draw_sun_path(state, radians(tilt))) {
        return true;
    }
    return draw_sun_path(state, radians(-tilt));
}

bool draw_sun_path(const CelestialVaultState& state, float declination) {
    const float sine = sinf(declination);
    const float cosine = cosf(declination);
    // The path is a circle around a centre on the polar axis, parallel to the equator.
    const Offset centre = scaled(sine, state.q);
    const Offset towards_west = scaled(cosine, state.w);
    const Offset towards_meridian = scaled(cosine, state.m);

    draw_line(observer, ahead(centre), centre_line_colour);
    draw_circle(ahead(centre), 2, sun_path_colour);
    plot_point(observer, ray_colour);

    const float latitude = radians(state.alfa);
    const float sin_alfa = sinf(latitude);
    const float cos_alfa = cosf(latitude);
    bool visible = false;
    // Walking the parameter down moves the Sun forward in time: from six hours after noon on
    // the west side through the lower culmination, the east side and noon back to the start.
    for (float h = 360; h >= 0; h += -0.5f) {
        const float r = radians(h);
        const float height = sin_alfa * sine + cos_alfa * cosine * sinf(r);
        if (height < 0) {
            if (visible) {
                visible = false;
                draw_line(observer, ray_colour); // the setting ray
            }
        } else {
            const float northward = cos_alfa * sine - sin_alfa * cosine * sinf(r);
            const float x = cosf(r) * towards_west.x + sinf(r) * towards_meridian.x + centre.x;
            const float y = cosf(r) * towards_west.y + sinf(r) * towards_meridian.y + centre.y;
            const Point sun = ahead({x, y});
            if (h == 360) {
                plot_point(sun, sun_path_colour);
            } else if (!visible) {
                draw_line(sun, ray_colour); // the rising ray, from the observer
            } else if (northward < 0) {
                plot_point(sun, sun_path_colour);
            } else {
                draw_line(sun, sun_path_colour);
            }
            visible = true;
        }
        if (space_check()) {
            return true;
        }
    }
    return false;
}

} // namespace celestial
