// The colour-safe palettes keep their rules on every screen the program shows: the tour runs
// every view, gathers which colours stand together and checks the rules again for both palettes.
// The colours of a screen do not depend on the edition, so the tour runs in English; one leg in
// Dutch shows that.
#include "services/palette.h"
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tools/colour_vision/palette_rules.h"
#include "tools/colour_vision/screen_tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace colour_vision {
void PrintTo(const TourLeg& leg, std::ostream* out) {
    *out << leg.name;
}
} // namespace colour_vision

namespace {

using namespace colour_vision;

std::string all_breaks(const Palette& palette, const ColourCompany& company) {
    std::string text;
    for (const RuleBreak& broken : rule_breaks(palette, company)) {
        text += describe(broken) + "\n";
    }
    return text;
}

TEST(ColourVision, SimulatedVisionGivesTheKnownFigures) {
    // CIELAB and contrast as such: the paper palette's tests.
    EXPECT_NEAR(contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    // Every kind of vision sees white, black and greys as they are.
    for (Vision vision : visions) {
        SCOPED_TRACE(std::string(vision_name(vision)));
        for (std::uint8_t level : {0, 85, 255}) {
            const Rgb grey{level, level, level};
            EXPECT_LT(lab_distance(cielab(grey, vision), cielab(grey)), 0.5) << int(level);
        }
    }
    // The standard colours that merge: cyan and light grey, light green and yellow for
    // protanopia; on paper light green and light red for deuteranopia.
    EXPECT_NEAR(delta_e(display_colours[3], display_colours[7], Vision::protanopia), 6.3, 0.05);
    EXPECT_NEAR(delta_e(display_colours[10], display_colours[14], Vision::protanopia), 8.0, 0.05);
    EXPECT_NEAR(delta_e(paper_colours[10], paper_colours[12], Vision::deuteranopia), 1.4, 0.05);
    // Tritanopia confuses blue and green, not red and green.
    EXPECT_GT(delta_e(Rgb{255, 0, 0}, Rgb{0, 160, 0}, Vision::tritanopia), 50);
    EXPECT_LT(delta_e(Rgb{255, 0, 0}, Rgb{0, 160, 0}, Vision::deuteranopia), 25);
}

// Read whole, and counted again where a picture changed: the same colours after each change.
TEST(ColourVision, TheColoursOfAPictureAreItsColourNumbers) {
    std::vector<std::uint8_t> picture(screen_width * screen_height, 0);
    PictureColours changing;
    EXPECT_EQ(colours_in(picture.data()), 0b1);
    EXPECT_EQ(changing.next(picture.data()), 0b1);
    struct Change {
        std::size_t at;
        std::uint8_t colour;
        std::uint16_t colours;
    };
    const std::size_t last = picture.size() - 1, middle = screen_width * 240 + 333;
    const Change changes[] = {
        {last, 15, 0b1000'0000'0000'0001},      {middle, 7, 0b1000'0000'1000'0001},
        {middle + 1, 7, 0b1000'0000'1000'0001}, {middle, 0, 0b1000'0000'1000'0001},
        {middle + 1, 3, 0b1000'0000'0000'1001}, {last, 3, 0b0000'0000'0000'1001},
        {0, 3, 0b0000'0000'0000'1001},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE("pixel " + std::to_string(change.at));
        picture[change.at] = change.colour;
        EXPECT_EQ(colours_in(picture.data()), change.colours);
        EXPECT_EQ(changing.next(picture.data()), change.colours);
    }
    std::fill(picture.begin(), picture.end(), std::uint8_t(3));
    EXPECT_EQ(changing.next(picture.data()), 0b1000);
}

// A small screen of black, cyan, light grey and light green, and a palette that keeps the rules
// there; each case changes one colour so that one rule breaks.
TEST(ColourVision, AChangedColourBreaksItsRule) {
    ColourCompany screen;
    screen.add_screen((1 << 0) | (1 << 3) | (1 << 7) | (1 << 10));
    ASSERT_TRUE(screen.together(3, 7));
    ASSERT_FALSE(screen.together(3, 4));
    Palette safe = colour_safe_screen_colours;
    ASSERT_EQ(all_breaks(safe, screen), "");

    struct Case {
        int colour;
        Rgb changed;
        char rule;
        int first, second;
        Vision vision;
    };
    const Case cases[] = {
        // The standard light grey beside the standard-like cyan merges for protanopia.
        {7, {85, 130, 140}, 'a', 3, 7, Vision::protanopia},
        // Too dark on black.
        {10, {0, 60, 0}, 'b', 10, 0, Vision::normal},
        // A colour no screen shows beside cyan, yet too near it to be read back as its number.
        {4, safe[3], 'c', 3, 4, Vision::normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("colour " + std::to_string(c.colour));
        Palette broken = safe;
        broken[c.colour] = c.changed;
        const std::vector<RuleBreak> breaks = rule_breaks(broken, screen);
        bool found = false;
        for (const RuleBreak& b : breaks) {
            found = found || (b.rule == c.rule && b.first == c.first && b.second == c.second &&
                              b.vision == c.vision);
        }
        EXPECT_TRUE(found) << all_breaks(broken, screen);
    }
}

TEST(ColourSafePalettes, BackgroundsAndLinesAreBlackAndWhite) {
    EXPECT_EQ(colour_safe_screen_colours[0].red + colour_safe_screen_colours[0].green +
                  colour_safe_screen_colours[0].blue,
              0);
    EXPECT_EQ(colour_safe_screen_colours[15].red + colour_safe_screen_colours[15].green +
                  colour_safe_screen_colours[15].blue,
              3 * 255);
    EXPECT_EQ(colour_safe_paper_colours[0].red + colour_safe_paper_colours[0].green +
                  colour_safe_paper_colours[0].blue,
              3 * 255);
    EXPECT_EQ(colour_safe_paper_colours[15].red + colour_safe_paper_colours[15].green +
                  colour_safe_paper_colours[15].blue,
              0);
}

class ColourSafeTour : public testing::TestWithParam<TourLeg> {};

// The standard palettes break the rules somewhere on the tour, the colour-safe ones nowhere.
TEST_P(ColourSafeTour, EveryScreenKeepsTheRules) {
    GlobalsScope keep; // the legs set the tilt
    const ColourCompany company = colours_together(GetParam(), run_program);
    EXPECT_NE(company.shown(), 0b1) << "the leg shows drawings";
    EXPECT_EQ(all_breaks(colour_safe_screen_colours, company), "");
    EXPECT_EQ(all_breaks(colour_safe_paper_colours, company), "");
}

INSTANTIATE_TEST_SUITE_P(Legs, ColourSafeTour, testing::ValuesIn(tour_legs()),
                         [](const testing::TestParamInfo<TourLeg>& leg) { return leg.param.name; });

TEST(ColourSafeTourWhole, TheStandardColoursMergeAndTheEditionChangesNoColour) {
    GlobalsScope keep;
    ColourCompany english;
    for (const TourLeg& leg : tour_legs()) {
        if (leg.name == "terrestrial" || leg.name == "solar_tilt_23_5") {
            english.add(colours_together(leg, run_program));
        }
    }
    EXPECT_NE(all_breaks(display_colours, english), "");
    EXPECT_NE(all_breaks(paper_colours, english), "");

    EditionScope dutch(dutch_edition);
    ColourCompany in_dutch;
    for (const TourLeg& leg : tour_legs()) {
        if (leg.name == "terrestrial" || leg.name == "solar_tilt_23_5") {
            in_dutch.add(colours_together(leg, run_program));
        }
    }
    EXPECT_TRUE(in_dutch == english);
}

} // namespace
