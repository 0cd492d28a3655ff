// The celestial vault picture of stages 1 to 7: the horizon and the vault, the lines, the
// equator and the polar axis, with their labels.
#include "tests/celestial_picture_support.h"
#include "tests/celestial_vault_support.h"
#include "tests/support_edition.h"

#include "platform/headless/headless.h"
#include "services/run_values.h"
#include "services/services.h"
#include "views/celestial_vault_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace celestial_test;
using celestial::CelestialVaultState;

// Stages 2, 4, 5 and 7 (and 6 when asked), which compute the projected vectors.
void draw_lines_and_axis(CelestialVaultState& state, bool with_equator = false) {
    celestial::draw_north_south_line(state);
    celestial::draw_zenith_line();
    celestial::draw_east_west_line(state);
    celestial::draw_equator_meridian_line(state);
    if (with_equator) {
        celestial::draw_equator(state);
    }
    celestial::draw_polar_axis(state);
}

float degrees(float angle) {
    return angle * pi / 180;
}

// A point of the vault, `height` degrees above the horizon at azimuth parameter `azimuth`.
Point vault_point(float azimuth, float height) {
    return {300 + std::cos(degrees(height)) * 200 * std::cos(degrees(azimuth)),
            300 - (200 * std::sin(degrees(height)) +
                   std::cos(degrees(height)) * 70 * std::sin(degrees(azimuth)))};
}

// The share of an arc, walked in fine steps up to `top` degrees, that shows this colour within
// `reach` pixels.
float share_in_colour(const Picture& picture, float azimuth, int colour, float top, int reach) {
    int hits = 0;
    int samples = 0;
    for (float height = 0; height <= top; height += 0.1f, ++samples) {
        const Point p = vault_point(azimuth, height);
        hits += picture.colour_near(colour, p.x, p.y, reach) ? 1 : 0;
    }
    return static_cast<float>(hits) / static_cast<float>(samples);
}

// Distance from a pixel to the nearest of these points.
float distance_to(const std::vector<Point>& points, Pixel pixel) {
    float nearest = 1e9f;
    for (const Point& p : points) {
        nearest = std::min(nearest, std::hypot(p.x - pixel.x, p.y - pixel.y));
    }
    return nearest;
}

class CelestialVaultPicture : public ::testing::Test {
    EditionScope m_edition{english_edition};
};

TEST_F(CelestialVaultPicture, HorizonAloneIsGreyDotsBehindAndAWhiteLineInFront) {
    const Snapshot snapshot = drawn([] { celestial::draw_horizon(CelestialVaultState{}); });
    const Picture picture(snapshot);

    std::vector<Point> back;
    std::vector<Point> fine_front;
    for (int i = 1; i <= 178; ++i) {
        back.push_back(vault_point(static_cast<float>(i), 0));
    }
    for (float i = 179; i <= 360; i += 0.05f) {
        fine_front.push_back(vault_point(i, 0));
    }
    // The dots of 0 and 179 degrees are covered by the ends of the white line.
    const std::vector<Pixel> grey = picture.of_colour(7);
    EXPECT_EQ(grey.size(), back.size());
    for (const Pixel& p : grey) {
        EXPECT_LT(distance_to(back, p), 0.75f) << p.x << ", " << p.y;
    }
    const std::vector<Pixel> white = picture.of_colour(15);
    EXPECT_EQ(connected_groups(white).size(), 1u);
    for (const Pixel& p : white) {
        EXPECT_LT(distance_to(fine_front, p), 1.0f) << p.x << ", " << p.y;
    }
    EXPECT_EQ(picture.at(100, 300), 15);
    EXPECT_EQ(picture.at(500, 300), 15);
    EXPECT_EQ(grey.size() + white.size(),
              static_cast<std::size_t>(std::count_if(picture.pixels.begin(), picture.pixels.end(),
                                                     [](int c) { return c != 0; })));
}

struct ArcCase {
    int azimuth;
    int horizon_colour;
    bool cardinal;
};

class VaultArc : public CelestialVaultPicture, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(VaultArc, CardinalArcsAreSolidRedLinesToTheZenithOthersDotted) {
    const ArcCase arc = GetParam();
    const Point foot = vault_point(static_cast<float>(arc.azimuth), 0);
    const Picture picture(drawn([&] {
        plot_point(foot, arc.horizon_colour); // the horizon line ends here
        celestial::draw_vault_arc(arc.azimuth, arc.horizon_colour);
    }));

    EXPECT_TRUE(picture.colour_near(arc.horizon_colour, foot.x, foot.y, 0));
    const std::vector<Pixel> red = picture.of_colour(12);
    if (arc.cardinal) {
        EXPECT_EQ(connected_groups(red).size(), 1u);
        EXPECT_EQ(picture.at(300, 100), 12);
        EXPECT_TRUE(picture.colour_near(12, foot.x, foot.y));
    } else {
        EXPECT_TRUE(red.empty());
        EXPECT_EQ(picture.at(300, 100), arc.horizon_colour);
        EXPECT_GT(connected_groups(picture.of_colour(arc.horizon_colour)).size(), 20u);
    }
}

INSTANTIATE_TEST_SUITE_P(Arcs, VaultArc,
                         ::testing::Values(ArcCase{20, 7, true}, ArcCase{110, 7, true},
                                           ArcCase{200, 15, true}, ArcCase{290, 15, true},
                                           ArcCase{0, 7, false}, ArcCase{60, 7, false},
                                           ArcCase{250, 15, false}, ArcCase{360, 15, false}),
                         [](const auto& info) {
                             return "azimuth" + std::to_string(info.param.azimuth);
                         });

TEST_F(CelestialVaultPicture, HorizonWithTheVaultHasFourSolidAndThirtyThreeDottedArcs) {
    CelestialVaultState state;
    state.vault_wanted = true;
    const Picture picture(drawn([&] { celestial::draw_horizon(state); }));

    std::vector<Point> cardinal_arcs;
    for (int azimuth : {20, 110, 200, 290}) {
        // Solid, apart from the few pixels that later dotted arcs cover near the zenith.
        EXPECT_GT(share_in_colour(picture, static_cast<float>(azimuth), 12, 80, 1), 0.97f)
            << azimuth;
        for (float height = 0; height <= 90; height += 0.1f) {
            cardinal_arcs.push_back(vault_point(static_cast<float>(azimuth), height));
        }
    }
    for (const Pixel& p : picture.of_colour(12)) {
        EXPECT_LT(distance_to(cardinal_arcs, p), 1.0f) << p.x << ", " << p.y;
    }
    // The other arcs: grey below 180, white from 180 on, the white one of 360 over that of 0.
    for (int azimuth = 0; azimuth < 360; azimuth += 10) {
        if ((azimuth - 20) % 90 == 0) {
            continue;
        }
        const int colour = azimuth > 0 && azimuth < 180 ? 7 : 15;
        // Dots a degree apart cover about a third of the way; the zenith's crowd lies higher.
        const float share = share_in_colour(picture, static_cast<float>(azimuth), colour, 60, 0);
        EXPECT_GT(share, 0.2f) << azimuth;
        EXPECT_LT(share, 0.6f) << azimuth;
        EXPECT_LT(share_in_colour(picture, static_cast<float>(azimuth), 12, 60, 0), 0.1f);
    }
}

struct WorkedExample {
    float alfa;
    Point meridian_point; // pixel where the equator crosses the meridian above the horizon
    Point pole;           // pole vector q
    Point axis_end;       // end of the visible half of the polar axis
    int axis_colour;
};

class WorkedValues : public CelestialVaultPicture,
                     public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedValues, VectorsAndLineEnds) {
    const WorkedExample example = GetParam();
    CelestialVaultState state;
    state.alfa = example.alfa;
    const Picture picture(drawn([&] { draw_lines_and_axis(state); }));

    EXPECT_NEAR(300 + state.m.x, example.meridian_point.x, 0.5f);
    EXPECT_NEAR(300 - state.m.y, example.meridian_point.y, 0.5f);
    EXPECT_NEAR(state.q.x, example.pole.x, 0.5f);
    EXPECT_NEAR(state.q.y, example.pole.y, 0.5f);
    // The equator meridian line's highest pixel is its end.
    const std::vector<Pixel> green = picture.of_colour(10);
    const Pixel top =
        *std::min_element(green.begin(), green.end(), [](Pixel a, Pixel b) { return a.y < b.y; });
    EXPECT_NEAR(top.x, example.meridian_point.x, 0.5f);
    EXPECT_NEAR(top.y, example.meridian_point.y, 0.5f);
    EXPECT_EQ(
        picture.at(static_cast<int>(example.axis_end.x), static_cast<int>(example.axis_end.y)),
        example.axis_colour);
    // One half of the axis only.
    EXPECT_TRUE(picture.of_colour(example.axis_colour == 11 ? 9 : 11).empty());
}

INSTANTIATE_TEST_SUITE_P(Latitudes, WorkedValues,
                         ::testing::Values(WorkedExample{50, {248, 121}, {44, 111}, {344, 189}, 11},
                                           WorkedExample{
                                               -30, {334, 160}, {59, -157}, {241, 143}, 9}),
                         [](const auto& info) { return case_name(info.param.alfa); });

struct LabelCase {
    const Edition* edition;
    float alfa;
    const char* north_end;
    const char* east_end;
    const char* west_end;
    int axis_label_colour;
    const char* south_mark; // "" when none
};

class Labels : public CelestialVaultPicture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(Labels, ChosenByTheLatitude) {
    const LabelCase& example = GetParam();
    const EditionScope edition(*example.edition);
    CelestialVaultState state;
    state.alfa = example.alfa;
    const Snapshot snapshot = drawn([&] { draw_lines_and_axis(state); });

    const auto label = [&](int row, int column, const char* text) {
        const int length = static_cast<int>(std::string(text).size());
        EXPECT_EQ(snapshot.row_text(row, column, length + 1), std::string(text) + " ")
            << row << ", " << column;
    };
    label(25, 45, example.north_end);
    label(21, 8, example.east_end);
    label(18, 67, example.west_end);
    EXPECT_EQ(snapshot.cell(25, 45).colour, 12);
    EXPECT_EQ(snapshot.cell(21, 8).colour, 12);
    EXPECT_EQ(snapshot.cell(18, 67).colour, 12);
    EXPECT_EQ(snapshot.cell(13, 65).colour, example.axis_label_colour);
    if (*example.south_mark != '\0') {
        label(14, 69, example.south_mark);
        EXPECT_EQ(snapshot.cell(14, 69).colour, 9);
    } else {
        EXPECT_FALSE(snapshot.cell(14, 69).printed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Latitudes, Labels,
    ::testing::Values(LabelCase{&english_edition, 50, "North", "East", "West", 11, ""},
                      LabelCase{&english_edition, 90, "South", "South", "South", 11, ""},
                      LabelCase{&english_edition, -90, "North", "North", "North", 9, "(South)"},
                      LabelCase{&english_edition, 0, "North", "East", "West", 11, "(South)"},
                      LabelCase{&english_edition, -0.5f, "North", "East", "West", 9, "(South)"},
                      LabelCase{&dutch_edition, 50, "Noord", "Oost", "West", 11, ""},
                      LabelCase{&dutch_edition, 90, "Zuid", "Zuid", "Zuid", 11, ""},
                      LabelCase{&dutch_edition, -90, "Noord", "Noord", "Noord", 9, "(Zuid)"},
                      LabelCase{&dutch_edition, 89.99f, "Noord", "Oost", "West", 11, ""}),
    [](const auto& info) {
        return std::string(info.param.edition->program_name) + "_" + case_name(info.param.alfa);
    });

TEST_F(CelestialVaultPicture, AtTheNorthPoleTheEquatorLiesOnTheHorizon) {
    CelestialVaultState state;
    state.alfa = 90;
    const Picture picture(drawn([&] { draw_lines_and_axis(state, true); }));

    // The meridian line covers the north-south line from end to end.
    EXPECT_TRUE(picture.colour_near(10, 368, 366, 0));
    EXPECT_TRUE(picture.colour_near(10, 232, 234, 0));
    EXPECT_TRUE(picture.of_colour(12).size() < 250); // only the zenith line is left in red
    // The equator's dots all round the horizon ellipse, in front too.
    for (float azimuth : {110.0f, 200.0f, 270.0f, 290.0f, 340.0f}) {
        const Point p = vault_point(azimuth, 0);
        EXPECT_TRUE(picture.colour_near(10, p.x, p.y)) << azimuth;
    }
    // The axis runs up to the zenith in the north colour.
    EXPECT_EQ(picture.at(300, 200), 11);
    EXPECT_EQ(picture.at(300, 100), 11);
    EXPECT_TRUE(picture.of_colour(9).empty());
}

TEST_F(CelestialVaultPicture, AtTheSouthPoleTheAxisRunsUpInTheSouthColour) {
    CelestialVaultState state;
    state.alfa = -90;
    const Picture picture(drawn([&] { draw_lines_and_axis(state, true); }));

    EXPECT_EQ(picture.at(300, 200), 9);
    EXPECT_EQ(picture.at(300, 100), 9);
    EXPECT_TRUE(picture.of_colour(11).empty());
    EXPECT_TRUE(picture.colour_near(10, 300, 370)); // the equator in front, on the horizon
}

TEST_F(CelestialVaultPicture, OnTheEquatorTheEquatorPassesTheZenithAndTheAxisLiesOnTheHorizon) {
    CelestialVaultState state;
    state.alfa = 0;
    const Picture meridian_only(drawn([&] {
        CelestialVaultState fresh;
        celestial::draw_north_south_line(fresh);
        celestial::draw_equator_meridian_line(fresh);
    }));
    EXPECT_EQ(meridian_only.at(300, 100), 10); // the meridian line ends at the zenith

    const Picture picture(drawn([&] { draw_lines_and_axis(state, true); }));
    EXPECT_EQ(picture.at(300, 100), 10);
    const Point west = vault_point(20, 0);
    const Point east = vault_point(200, 0);
    EXPECT_TRUE(picture.colour_near(10, west.x, west.y, 0));
    EXPECT_TRUE(picture.colour_near(10, east.x, east.y, 0));
    // North half in 11 first, then the south half in 9, both on the north-south line.
    EXPECT_TRUE(picture.colour_near(11, 368, 366, 0));
    EXPECT_TRUE(picture.colour_near(9, 232, 234, 0));
    EXPECT_EQ(picture.at(300, 300), 9);
}

TEST_F(CelestialVaultPicture, EquatorAtMidLatitudeIsTheHalfAboveTheHorizon) {
    CelestialVaultState state;
    state.alfa = 50;
    const Picture picture(drawn([&] { draw_lines_and_axis(state, true); }));

    EXPECT_TRUE(picture.colour_near(10, 248, 121, 0)); // through the meridian point
    int below_horizon = 0;
    for (const Pixel& p : picture.of_colour(10)) {
        // Below the east-west line lies only the far half of the equator, which is not drawn.
        below_horizon += p.y > 330 ? 1 : 0;
    }
    EXPECT_EQ(below_horizon, 0);
}

} // namespace
