// Stage 8 of the celestial vault view: the Sun's extreme daily paths with their rays, centre
// lines and markers.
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

namespace {

using namespace celestial_test;
using celestial::CelestialVaultState;

// The view's state after stages 1 to 7 at this latitude.
CelestialVaultState vectors_for(float alfa) {
    // The draw calls fill the state's vectors as they go, which the sun paths and the tests' own
    // arithmetic then use; what they put on the screen is thrown away here. The latitude has to be
    // set first.
    CelestialVaultState state;
    state.alfa = alfa;
    drawn([&] {
        celestial::draw_north_south_line(state);
        celestial::draw_east_west_line(state);
        celestial::draw_equator_meridian_line(state);
        celestial::draw_polar_axis(state);
    });
    return state;
}

float distance(Pixel pixel, Point point) {
    return std::hypot(pixel.x - point.x, pixel.y - point.y);
}

// The rays: grey-dark pixels away from the observer, one group per ray.
std::vector<std::vector<Pixel>> rays(const Picture& picture) {
    // The observer's own dot at (300, 300) has the same colour, and the rays meet there. Leaving
    // out everything within 4 pixels keeps them from joining into one group.
    std::vector<Pixel> away;
    for (const Pixel& p : picture.of_colour(8)) {
        if (distance(p, {300, 300}) > 4) {
            away.push_back(p);
        }
    }
    return connected_groups(away);
}

// English texts for the length of each test.
class SunPaths : public ::testing::Test {
    EditionScope m_edition{english_edition};
};

// Two groups of ray pixels mean one rising and one setting; each group is then checked at both of
// its ends.
TEST_F(SunPaths, AtFiftyDegreesEachPathRisesAndSetsOnceAlongRaysFromTheObserver) {
    const CelestialVaultState state = vectors_for(50);
    for (float declination : {23.5f, -23.5f}) {
        const float delta = declination * pi / 180;
        const Picture picture(drawn([&] { celestial::draw_sun_path(state, delta); }));

        const auto groups = rays(picture);
        ASSERT_EQ(groups.size(), 2u) << declination;
        for (const std::vector<Pixel>& ray : groups) {
            const auto [nearest, farthest] =
                std::minmax_element(ray.begin(), ray.end(), [](Pixel a, Pixel b) {
                    return distance(a, {300, 300}) < distance(b, {300, 300});
                });
            // The groups begin beyond 4 pixels because of the cut in rays(), so a nearest pixel
            // within 6 shows that the ray comes from the observer.
            EXPECT_LT(distance(*nearest, {300, 300}), 6.0f);
            // The far end touches the path.
            EXPECT_TRUE(picture.colour_near(14, static_cast<float>(farthest->x),
                                            static_cast<float>(farthest->y), 2));
        }
        EXPECT_EQ(picture.at(300, 300), 8);
    }
    // The summer path is up at its start: a dot of its own there, no ray.
    const float sine = std::sin(23.5f * pi / 180);
    const float cosine = std::cos(23.5f * pi / 180);
    // The path's first point, worked out from the state's vectors: the sine of the declination
    // along q and the cosine along w. Screen rows count downwards, hence the minus for y.
    const Point start{300 + sine * state.q.x + cosine * state.w.x,
                      300 - (sine * state.q.y + cosine * state.w.y)};
    const Picture summer(drawn([&] { celestial::draw_sun_path(state, 23.5f * pi / 180); }));
    EXPECT_TRUE(summer.colour_near(14, start.x, start.y, 0));
    EXPECT_FALSE(summer.colour_near(8, start.x, start.y, 3));
}

// At latitude 90 the Sun's height stays the same all day, so a path lies wholly above or wholly
// below the horizon and there is nothing to rise or set.
TEST_F(SunPaths, AtTheNorthPoleTheSummerPathCirclesAboveAndTheWinterPathStaysBelow) {
    const CelestialVaultState state = vectors_for(90);
    const float cosine = std::cos(23.5f * pi / 180);

    const Picture summer(drawn([&] { celestial::draw_sun_path(state, 23.5f * pi / 180); }));
    // The circle's centre lies about 200 * sin 23.5 degrees = 79.7 pixels above the observer at y
    // 300; the winter centre mirrors it at 379.7.
    const Point centre{300, 220.3f};
    std::vector<Pixel> front;
    std::vector<Pixel> back;
    for (const Pixel& p : summer.of_colour(14)) {
        if (distance(p, centre) <= 3) {
            continue; // the centre marker
        }
        // On the horizon ellipse scaled by cos 23.5 degrees.
        const float u = (p.x - centre.x) / (200 * cosine);
        const float v = (centre.y - p.y) / (70 * cosine);
        EXPECT_NEAR(std::hypot(u, v), 1.0f, 0.02f) << p.x << ", " << p.y;
        // Its parameter: the ellipse's angle less the 20 degrees of the West point.
        const float r = std::fmod(std::atan2(v, u) * 180 / pi - 20 + 720, 360.0f);
        // Five degrees at either end of each half are left out, so that pixels where dotted and
        // solid meet count for neither.
        if (r > 5 && r < 175) {
            back.push_back(p);
        } else if (r > 185 && r < 355) {
            front.push_back(p);
        }
    }
    EXPECT_EQ(connected_groups(front).size(), 1u); // solid in front
    EXPECT_GT(connected_groups(back).size(), 20u); // dotted behind
    EXPECT_EQ(summer.of_colour(8).size(), 1u);     // no rays: only the observer
    EXPECT_TRUE(summer.colour_near(14, centre.x + 2, centre.y, 0));

    // The whole winter path is below the horizon and is not drawn: the only pixels in the path's
    // colour belong to the centre marker. The centre line runs straight down from the observer to
    // it.
    const Picture winter(drawn([&] { celestial::draw_sun_path(state, -23.5f * pi / 180); }));
    for (const Pixel& p : winter.of_colour(14)) {
        EXPECT_LE(distance(p, {300, 379.7f}), 3.0f) << p.x << ", " << p.y;
    }
    EXPECT_FALSE(winter.of_colour(14).empty());
    const std::vector<Pixel> centre_line = winter.of_colour(7);
    EXPECT_GT(centre_line.size(), 70u);
    for (const Pixel& p : centre_line) {
        EXPECT_EQ(p.x, 300);
        EXPECT_GE(p.y, 300);
        EXPECT_LE(p.y, 380);
    }
    EXPECT_EQ(winter.of_colour(8).size(), 1u);
}

TEST_F(SunPaths, WithoutTiltBothPathsRunAlongTheEquatorAroundTheObserver) {
    // With no tilt both declinations are 0, so the two paths coincide with the equator. The tilt
    // is a value shared with the view, and the last check shows that drawing leaves it alone.
    tilt = 0;
    const CelestialVaultState state = vectors_for(50);
    const Picture equator(drawn([&] { celestial::draw_equator(state); }));
    std::vector<Point> equator_dots;
    for (const Pixel& p : equator.of_colour(10)) {
        equator_dots.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    }

    const Picture paths(drawn([&] { celestial::draw_extreme_sun_paths(state); }));
    for (const Pixel& p : paths.of_colour(14)) {
        if (distance(p, {300, 300}) <= 3) {
            continue; // the two markers
        }
        // Larger than any distance on the screen, so a picture without equator dots fails instead
        // of passing unnoticed.
        float nearest = 1e9f;
        for (const Point& dot : equator_dots) {
            nearest = std::min(nearest, distance(p, dot));
        }
        EXPECT_LT(nearest, 2.0f) << p.x << ", " << p.y;
    }
    // Both markers around the observer (the rays run over their sides).
    EXPECT_EQ(paths.at(300, 302), 14);
    EXPECT_EQ(paths.at(300, 298), 14);
    EXPECT_TRUE(paths.colour_near(14, 248, 121));
    // Two groups and not four, because the rays of one path lie over those of the other.
    EXPECT_EQ(rays(paths).size(), 2u);       // both paths rise and set at East and West
    EXPECT_TRUE(paths.of_colour(7).empty()); // each centre line a single point, then covered
    EXPECT_EQ(tilt, 0.0f);
}

struct LabelCase {
    const Edition* edition;
    const char* label;
};

// The fixture's English edition is in force first; the test body then sets the edition of its case
// on top for as long as it runs.
class SunPathsLabel : public SunPaths, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(SunPathsLabel, StandsAboveThePathsInTheirColour) {
    const EditionScope edition(*GetParam().edition);
    const CelestialVaultState state = vectors_for(50);
    const Snapshot snapshot = drawn([&] { celestial::draw_extreme_sun_paths(state); });

    const std::string label = GetParam().label;
    // One column more than the label is read and must be blank, so a longer text that merely
    // begins with the label fails.
    EXPECT_EQ(snapshot.row_text(7, 55, static_cast<int>(label.size()) + 1), label + " ");
    EXPECT_EQ(snapshot.cell(7, 55).colour, 14);
    EXPECT_EQ(tilt, 23.5f);
}

INSTANTIATE_TEST_SUITE_P(Editions, SunPathsLabel,
                         ::testing::Values(LabelCase{&english_edition, "Extreme sun paths"},
                                           LabelCase{&dutch_edition, "Uiterste zonnebanen"}),
                         [](const auto& info) {
                             return case_name(info.param.edition->program_name);
                         });

// A SPACE some way into the first path, with the answer to the confirmation.
Cue space_in_first_path(const char* answer) {
    // The count starts only when the label at row 7 is printed, as the left side of the condition
    // is tested first, and the SPACE comes at poll 301. A path has 721 steps, so the drawing is
    // then still in the first one. The lambda is mutable to keep its count from one poll to the
    // next.
    return {[polls = 0]() mutable { return text_cell(7, 55).printed && ++polls > 300; },
            {" ", answer}};
}

// A run with the question asked and declined must end with the same pixels as one never
// interrupted; a step skipped or a pen set down wrongly on return would show as a difference.
TEST_F(SunPaths, DeclinedEndGoesOnFromThePenWithoutAGap) {
    const RunResult declined = run_view("50", "", {space_in_first_path("n")});
    const RunResult plain = run_view("50", "");

    ASSERT_EQ(declined.end, RunEnd::program_ended);
    EXPECT_TRUE(declined.final.pixels == plain.final.pixels);
    EXPECT_EQ(tilt, 23.5f);
}

TEST_F(SunPaths, ConfirmedEndGoesStraightToTheClosingScreen) {
    const CelestialVaultState state = vectors_for(50);
    // The sine is negative, so the winter marker's centre lies below the observer. It is worked
    // out here because this run must end without drawing it.
    const float winter_centre_y = 300 - std::sin(-23.5f * pi / 180) * state.q.y;
    std::int64_t confirmed_us = 0;
    std::int64_t closing_us = 0;
    std::vector<Cue> cues = {space_in_first_path("Y")};
    // Notes when the cue with SPACE and "Y" has its turn, to measure the way to the closing screen
    // from there.
    cues.back().then = [&](std::int64_t now) { confirmed_us = now; };
    cues.push_back({closing_asked, {}, [&](std::int64_t now) { closing_us = now; }});
    const RunResult run = run_view("50", "", cues);

    ASSERT_EQ(run.end, RunEnd::program_ended);
    // Half a second leaves no room for a stage's pause, which lasts about 3 seconds.
    EXPECT_LT(closing_us - confirmed_us, 500'000);
    // Neither the rest of the summer path nor the winter path's marker.
    EXPECT_FALSE(Picture(run.final).colour_near(14, 300, winter_centre_y, 3));
    EXPECT_EQ(tilt, 23.5f);
}

} // namespace
