#include "services/palette.h"
#include "tools/colour_vision/colour_vision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

// The figures of the paper palette, from sRGB as WCAG and CIE define them (D65 white).
using colour_vision::cielab;
using colour_vision::delta_e;
using colour_vision::Lab;

double contrast_against_white(const Rgb& colour) {
    return colour_vision::contrast(colour, {255, 255, 255});
}

double hue_degrees(const Lab& lab) {
    const double degrees = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180; a negative angle such as -90 becomes 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

double chroma(const Lab& lab) {
    return std::hypot(lab.a, lab.b);
}

double hue_difference(double first, double second) {
    const double difference = std::fabs(first - second);
    // Goes the short way round: 350 and 10 differ by 20, not 340. Both angles must lie within 0 to
    // 360.
    return std::min(difference, 360 - difference);
}

TEST(PaperPalette, TheFormulasGiveTheKnownFigures) {
    EXPECT_NEAR(contrast_against_white({0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(contrast_against_white({118, 118, 118}), 4.54, 0.01);
    EXPECT_NEAR(cielab({255, 255, 255}).lightness, 100.0, 0.01);
    EXPECT_NEAR(cielab({255, 0, 0}).lightness, 53.24, 0.01);
    EXPECT_NEAR(cielab({255, 0, 0}).a, 80.11, 0.02);
    EXPECT_NEAR(cielab({255, 0, 0}).b, 67.22, 0.02);
    EXPECT_NEAR(delta_e({255, 255, 255}, {0, 0, 0}), 100.0, 0.01);
}

TEST(PaperPalette, PaperIsWhiteAndTheWhiteLinesBlack) {
    // The sum reaches 765 only if all three levels are 255.
    EXPECT_EQ(paper_colours[0].red + paper_colours[0].green + paper_colours[0].blue, 3 * 255);
    EXPECT_EQ(paper_colours[15].red + paper_colours[15].green + paper_colours[15].blue, 0);
}

TEST(PaperPalette, EveryLineReadsOnWhitePaper) {
    for (int colour = 1; colour < 16; ++colour) {
        EXPECT_GE(contrast_against_white(paper_colours[colour]), 3.0) << "colour " << colour;
    }
}

TEST(PaperPalette, NoTwoColoursMerge) {
    for (int first = 0; first < 16; ++first) {
        for (int second = first + 1; second < 16; ++second) {
            EXPECT_GE(delta_e(paper_colours[first], paper_colours[second]), 20.0)
                << "colours " << first << " and " << second;
        }
    }
}

// A colour of the screen stays that colour on paper: the same hue, give or take the turn that
// darkening a yellow into gold needs; the greys stay grey.
TEST(PaperPalette, EachColourKeepsItsHue) {
    for (int colour = 1; colour < 15; ++colour) {
        SCOPED_TRACE("colour " + std::to_string(colour));
        const Lab screen = cielab(display_colours[colour]);
        const Lab paper = cielab(paper_colours[colour]);
        // A grey's hue is mere rounding noise, so its chroma is tested instead.
        if (colour == 7 || colour == 8) {
            EXPECT_LT(chroma(paper), 1.0);
            continue;
        }
        // Enough chroma for the hue compared below to mean something.
        EXPECT_GE(chroma(paper), 25.0);
        const double allowed = colour == 14 ? 20.0 : 15.0;
        EXPECT_LE(hue_difference(hue_degrees(screen), hue_degrees(paper)), allowed);
    }
}

// Blue and light blue, ..., brown and yellow, dark and light grey: two shades of one hue, the
// light one the lighter, as on the screen.
TEST(PaperPalette, EachPairIsTwoShadesOfOneHue) {
    const std::pair<int, int> pairs[] = {{1, 9},  {2, 10}, {3, 11}, {4, 12},
                                         {5, 13}, {6, 14}, {8, 7}};
    for (const auto& [dark, light] : pairs) {
        SCOPED_TRACE("colours " + std::to_string(dark) + " and " + std::to_string(light));
        const Lab shade = cielab(paper_colours[dark]);
        const Lab bright = cielab(paper_colours[light]);
        EXPECT_GT(bright.lightness, shade.lightness + 5);
        // Colours 8 and 7 are the greys, compared by lightness alone.
        if (dark != 8) {
            EXPECT_LE(hue_difference(hue_degrees(shade), hue_degrees(bright)), 25.0);
        }
    }
}

} // namespace
