// The celestial vault view's state record and its internal steps, shared by the view's files
// (celestial_vault.cpp, celestial_vault_stages.cpp, celestial_sun_paths.cpp) and their tests.
//
// The picture is an oblique view of the vault around the observer at pixel (300, 300): a
// projected offset (X, Y), X to the right and Y upwards, lands on pixel (300 + X, 300 - Y).
#pragma once

#include "services/run_values.h"
#include "services/services.h"

namespace celestial {

// Degrees to radians with the program's own pi.
inline float radians(float degrees) {
    return degrees * pi / 180;
}

// The observer, at the centre of the vault.
inline constexpr Point observer{300, 300};

// A projected direction as an offset from the observer, in pixels, Y upwards.
struct Offset {
    float x = 0;
    float y = 0;
};

// Everything the view keeps during one visit; a fresh record at every entry.
struct CelestialVaultState {
    float alfa = 0;            // the observer's latitude, degrees, positive north
    bool vault_wanted = false; // the vault arcs are drawn in stage 1
    Offset w;                  // West point of the horizon (stage 4)
    Offset s;                  // South point of the horizon (stage 2)
    Offset m;                  // where the equator crosses the meridian above the horizon (stage 5)
    Offset n;                  // North point of the horizon (stage 7)
    Offset q;                  // the north celestial pole (stage 7)
};

// The pixel of an offset from the observer.
inline Point ahead(Offset offset) {
    return {observer.x + offset.x, observer.y - offset.y};
}
// The pixel of the opposite offset, on the other side of the observer.
inline Point opposite(Offset offset) {
    return {observer.x - offset.x, observer.y + offset.y};
}

// Key checks. space_check takes one pending key; a space asks for confirmation, any other key is
// dropped. Each returns true when the user confirmed the end of the drawing.
bool space_check();
bool stage_pause();
bool confirm_end();

// Stages 1 to 7. The steps with loops return true when the end was confirmed during them and
// stop at once when it was.
bool draw_horizon(const CelestialVaultState& state);
void draw_vault_arc(int i, int horizon_colour);
void draw_north_south_line(CelestialVaultState& state);
void draw_zenith_line();
void draw_east_west_line(CelestialVaultState& state);
void draw_equator_meridian_line(CelestialVaultState& state);
bool draw_equator(const CelestialVaultState& state);
void draw_polar_axis(CelestialVaultState& state);

// Stage 8: the Sun's paths for declination +tilt and -tilt. Reads tilt and the vectors w, m and
// q; true when the end was confirmed.
bool draw_extreme_sun_paths(const CelestialVaultState& state);
// One day's path for this declination (radians).
bool draw_sun_path(const CelestialVaultState& state, float declination);

} // namespace celestial
