// How a colour looks to a person: its CIELAB coordinates (D65 white), the distance between two
// colours (CIE76 delta E), the contrast of two colours as WCAG measures it, and the colour a person
// with protanopia, deuteranopia or tritanopia sees instead, after Machado, Oliveira and Fernandes
// (2009) at full severity: their matrix applied to linear sRGB, the result clipped to 0 - 1.
#pragma once

#include "services/palette.h"

#include <array>
#include <string_view>

namespace colour_vision {

enum class Vision { normal, protanopia, deuteranopia, tritanopia };
inline constexpr std::array<Vision, 4> visions = {Vision::normal, Vision::protanopia,
                                                  Vision::deuteranopia, Vision::tritanopia};
std::string_view vision_name(Vision vision);

struct Lab {
    double lightness = 0, a = 0, b = 0;
};

// Red, green and blue from 0 to 1, linear in light.
struct LinearRgb {
    double red = 0, green = 0, blue = 0;
};

LinearRgb linear(const Rgb& colour);
LinearRgb as_seen(const LinearRgb& colour, Vision vision);
Lab lab_of_light(const LinearRgb& colour);
inline Lab cielab(const Rgb& colour, Vision vision = Vision::normal) {
    return lab_of_light(as_seen(linear(colour), vision));
}
double lab_distance(const Lab& first, const Lab& second);
inline double delta_e(const Rgb& first, const Rgb& second, Vision vision = Vision::normal) {
    return lab_distance(cielab(first, vision), cielab(second, vision));
}

double relative_luminance(const Rgb& colour);
// From 1 (the same light) to 21 (black on white).
double contrast(const Rgb& first, const Rgb& second);

} // namespace colour_vision
