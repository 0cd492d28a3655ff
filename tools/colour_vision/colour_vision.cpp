/*
 * Turns 8-bit sRGB colours into linear light, then into the light a person with a colour
 * deficiency sees, then into CIELAB coordinates, where straight-line distance tells how different
 * two colours look. The steps must run in that order: the matrices and the CIELAB formulas expect
 * linear light, not stored levels. Contrast leaves this path after the first step and compares
 * luminance alone. No function keeps state.
 */
#include "tools/colour_vision/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace colour_vision {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), table 1, severity 1.0.
constexpr Matrix protanopia_matrix = {{{0.152286, 1.052583, -0.204868},
                                       {0.114503, 0.786281, 0.099216},
                                       {-0.003882, -0.048116, 1.051998}}};
// Each row of the three matrices sums to 1 within rounding, so black, white and greys pass through
// practically unchanged.
constexpr Matrix deuteranopia_matrix = {{{0.367322, 0.860646, -0.227968},
                                         {0.280085, 0.672501, 0.047413},
                                         {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix tritanopia_matrix = {{{1.255528, -0.076749, -0.178779},
                                       {-0.078411, 0.930809, 0.147602},
                                       {0.004733, 0.691367, 0.303900}}};

double decoded(std::uint8_t level) {
    const double value = level / 255.0;
    // Level 10 (0.0392) takes the straight piece and gives 0.0030; level 11 (0.0431) is the first
    // on the power curve.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

LinearRgb times(const Matrix& m, const LinearRgb& c) {
    auto row = [&](int i) {
        // Sums can leave the range: full red under deuteranopia gives blue -0.0118, which becomes
        // 0.
        return std::clamp(m[i][0] * c.red + m[i][1] * c.green + m[i][2] * c.blue, 0.0, 1.0);
    };
    return {row(0), row(1), row(2)};
}

} // namespace

std::string_view vision_name(Vision vision) {
    switch (vision) {
    case Vision::normal:
        return "normal vision";
    case Vision::protanopia:
        return "protanopia";
    case Vision::deuteranopia:
        return "deuteranopia";
    case Vision::tritanopia:
        return "tritanopia";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

LinearRgb linear(const Rgb& colour) {
    return {decoded(colour.red), decoded(colour.green), decoded(colour.blue)};
}

LinearRgb as_seen(const LinearRgb& colour, Vision vision) {
    switch (vision) {
    case Vision::normal:
        return colour;
    case Vision::protanopia:
        return times(protanopia_matrix, colour);
    case Vision::deuteranopia:
        return times(deuteranopia_matrix, colour);
    case Vision::tritanopia:
        return times(tritanopia_matrix, colour);
    }
    return colour;
}

Lab lab_of_light(const LinearRgb& c) {
    const double x = (0.4124 * c.red + 0.3576 * c.green + 0.1805 * c.blue) / 0.95047;
    const double y = 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
    const double z = (0.0193 * c.red + 0.1192 * c.green + 0.9505 * c.blue) / 1.08883;
    constexpr double delta = 6.0 / 29.0;
    auto f = [](double t) {
        // The straight piece joins the cube root at 6/29. Black gives f = 4/29, hence lightness
        // 116 * 4/29 - 16 = 0.
        return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double lab_distance(const Lab& p, const Lab& q) {
    return std::hypot(p.lightness - q.lightness, p.a - q.a, p.b - q.b);
}

double relative_luminance(const Rgb& colour) {
    const LinearRgb c = linear(colour);
    return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
}

double contrast(const Rgb& first, const Rgb& second) {
    const double one = relative_luminance(first), other = relative_luminance(second);
    // The order of the arguments does not matter. White and black give 1.05 / 0.05 = 21.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

} // namespace colour_vision
