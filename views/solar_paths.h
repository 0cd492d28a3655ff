// The solar paths view's state record and the steps it is made of, for the view and its tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace solar {

// Everything the view keeps, all zero at every entry. Vault coordinates are pixels from the
// observer at pixel (320, 300): x to the right (north), y upwards (zenith).
struct SolarPathsState {
    float alfa = 0;       // the observer's latitude, degrees, positive north
    float colatitude = 0; // (90 - alfa), radians
    float cos_c = 0;
    float sin_c = 0;
    float axis_dx = 0; // the pole axis's horizontal and vertical extent, pixels
    float axis_dy = 0;
    float sweep = 0; // degrees; the path drawn is the Sun's daily path at declination -sweep
    float x1 = 0;    // the current path's ends (1 at noon, 2 at midnight), after clipping
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    float prev_x1 = 0; // the ends of the path before it
    float prev_y1 = 0;
    float prev_x2 = 0;
    float prev_y2 = 0;
    float horizon_x = 0;    // where the current path crosses the horizon
    float path_colour = 0;  // colour number of the current path
    std::int16_t delay = 0; // counts the empty wait of a path below the horizon
    std::string end_key;    // the key read on the end screen, unused
};

// The point (a, b) turned clockwise by the angle whose cosine is c and sine is s.
float rotate_x(float a, float b, float c, float s);
float rotate_y(float a, float b, float c, float s);

// Program time each sweep step lasts, so that a sweep has the same pace on every machine.
inline constexpr float step_seconds = 1.0f / 60;
// Degrees `sweep` moves per step.
inline constexpr float sweep_step = 0.2f;

enum class SweepDirection {
    up,  // from -limit while sweep <= limit
    down // from limit while sweep >= -limit
};
// One sweep: `sweep` runs from one limit to the other, adding the step in single precision, and
// `step` is called at each value. A step returning false ends the sweep early, and so does
// run_sweep.
bool run_sweep(SweepDirection direction, float limit, float& sweep,
               const std::function<bool()>& step);

// The cosine and sine of the colatitude and the pole axis for state.alfa.
void work_out_latitude_geometry(SolarPathsState& state);
// The section's texts and lines; then the lines alone.
void draw_section(const SolarPathsState& state);
void draw_section_lines(const SolarPathsState& state);
// The tone, the END hint and the prompt; the number typed becomes state.alfa.
void ask_latitude(SolarPathsState& state);
// Erases the previous daily path and draws the one for state.sweep, then repaints the section
// lines; a path wholly below the horizon only waits.
void draw_day_path(SolarPathsState& state);
// Moves the end below the horizon onto it; only for a path crossing the horizon.
void clip_to_horizon(SolarPathsState& state);

} // namespace solar
