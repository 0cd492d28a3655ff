// The solar paths view: its sweeps, the geometry of the daily paths, and whole screens driven
// through the headless backend.
#include "views/solar_paths.h"

#include "services/service_state.h"
#include "shell/globals.h"
#include "support_fake_backend.h"
#include "views/views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// --- The sweep values -----------------------------------------------------------------------

std::vector<float> sweep_values(SweepDirection direction, float limit, float* after = nullptr) {
    std::vector<float> values;
    float sweep = 99;
    run_sweep(direction, limit, sweep, [&] {
        values.push_back(sweep);
        return true;
    });
    if (after != nullptr) {
        *after = sweep;
    }
    return values;
}

TEST(SolarPathsSweep, TiltOfEarthGives235StepsEachWayAndPassesTheLimitByRounding) {
    float after_up = 0;
    const std::vector<float> up = sweep_values(SweepDirection::up, 23.5f, &after_up);
    ASSERT_EQ(up.size(), 235u);
    EXPECT_EQ(up.front(), -23.5f);
    EXPECT_GT(up.back(), 23.3f);
    EXPECT_LT(up.back(), 23.31f);
    EXPECT_GT(after_up, 23.5f); // 23.5 itself is never drawn on the way up
    EXPECT_LT(after_up, 23.51f);

    const std::vector<float> down = sweep_values(SweepDirection::down, 23.5f);
    ASSERT_EQ(down.size(), 235u);
    EXPECT_EQ(down.front(), 23.5f);
    EXPECT_LT(down.back(), -23.3f);
    EXPECT_GT(down.back(), -23.31f);
}

TEST(SolarPathsSweep, SmallAndZeroTilts) {
    EXPECT_EQ(sweep_values(SweepDirection::up, 0.2f), (std::vector<float>{-0.2f, 0, 0.2f}));
    EXPECT_EQ(sweep_values(SweepDirection::down, 0.2f), (std::vector<float>{0.2f, 0, -0.2f}));

    const std::vector<float> up = sweep_values(SweepDirection::up, 0);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_TRUE(std::signbit(up[0])); // -0, equal to 0
    EXPECT_EQ(sweep_values(SweepDirection::down, 0), std::vector<float>{0});
}

TEST(SolarPathsSweep, AStepReturningFalseEndsTheSweepAtOnce) {
    for (const SweepDirection direction : {SweepDirection::up, SweepDirection::down}) {
        int steps = 0;
        float sweep = 0;
        EXPECT_FALSE(run_sweep(direction, 23.5f, sweep, [&] { return ++steps < 3; }));
        EXPECT_EQ(steps, 3);
        EXPECT_TRUE(run_sweep(direction, 23.5f, sweep, [] { return true; }));
    }
}

TEST(SolarPathsRotation, TurnsClockwise) {
    const float quarter = 2 * std::atan(1.0f);
    const float c = std::cos(quarter);
    const float s = std::sin(quarter);
    // A quarter turn clockwise takes "up" to "right" and "right" to "down".
    EXPECT_NEAR(rotate_x(0, 1, c, s), 1, 1e-6);
    EXPECT_NEAR(rotate_y(0, 1, c, s), 0, 1e-6);
    EXPECT_NEAR(rotate_x(1, 0, c, s), 0, 1e-6);
    EXPECT_NEAR(rotate_y(1, 0, c, s), -1, 1e-6);
}

// --- The daily paths, one step at a time ---------------------------------------------------

constexpr int horizon_row = 300;

// The steps drawn on the services alone, with pi as at start-up.
class SolarPathsSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        pi = 4 * std::atan(1.0f);
        fresh_screen();
    }
    void fresh_screen() { start_services(m_backend, false); }

  private:
    FakeBackend m_backend;
};

// The state as the view sets it up for a typed latitude.
SolarPathsState state_at(float alfa) {
    SolarPathsState state{};
    state.alfa = alfa;
    work_out_latitude_geometry(state);
    return state;
}

// Every step of an upward and a downward sweep for the tilt.
void sweep_both_ways(SolarPathsState& state, float limit, const std::function<void()>& after_step) {
    const auto step = [&] {
        draw_day_path(state);
        after_step();
        return true;
    };
    run_sweep(SweepDirection::up, limit, state.sweep, step);
    run_sweep(SweepDirection::down, limit, state.sweep, step);
}

std::vector<std::uint8_t> picture() {
    return {screen_pixels(), screen_pixels() + screen_width * screen_height};
}

// The pixels in the colour above the horizon row.
std::vector<std::pair<int, int>> pixels_above_horizon(const std::vector<std::uint8_t>& pixels,
                                                      int colour) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < horizon_row; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            if (pixels[y * screen_width + x] == colour) {
                found.emplace_back(x, y);
            }
        }
    }
    return found;
}

// The vault's arc passes within a pixel of (x, y), along the direction (dx, dy).
bool touches_arc(int x, int y, int dx, int dy) {
    return pixel(x - dx, y - dy) == 15 || pixel(x + dx, y + dy) == 15;
}

// An end of a daily path at the given angle on the vault (degrees from the north point over the
// zenith): on the vault circle, or moved onto the horizon where the circle point lies below it.
void expect_end(float x, float y, double angle_degrees, const SolarPathsState& state) {
    const double angle = angle_degrees * std::acos(-1.0) / 180;
    const double on_vault_x = 150 * std::cos(angle);
    const double on_vault_y = 150 * std::sin(angle);
    if (on_vault_y < -1e-3) {
        EXPECT_EQ(y, 0);
        EXPECT_EQ(x, state.horizon_x);
        EXPECT_LE(std::fabs(x), 150);
    } else if (on_vault_y > 1e-3) {
        EXPECT_NEAR(x, on_vault_x, 1e-2);
        EXPECT_NEAR(y, on_vault_y, 1e-2);
        EXPECT_NEAR(std::hypot(x, y), 150, 1e-2);
    }
}

TEST_F(SolarPathsSteps, PathEndsLieOnTheVaultCircleOrOnTheHorizon) {
    for (const float alfa : {-90.0f, -60.0f, -23.5f, 0.0f, 10.0f, 45.0f, 80.0f, 90.0f}) {
        SCOPED_TRACE(alfa);
        fresh_screen();
        SolarPathsState state = state_at(alfa);
        int drawn = 0;
        sweep_both_ways(state, 23.5f, [&] {
            const double declination = -state.sweep;
            const double noon = 90 + alfa - declination;
            const double midnight = alfa + declination - 90;
            if (std::sin(noon * std::acos(-1.0) / 180) < -1e-4) {
                return; // wholly below the horizon: nothing is drawn
            }
            ++drawn;
            expect_end(state.x1, state.y1, noon, state);
            expect_end(state.x2, state.y2, midnight, state);
        });
        EXPECT_GT(drawn, 0);
    }
}

TEST_F(SolarPathsSteps, PathsAreVerticalOnTheEquatorAndHorizontalAtThePole) {
    struct Case {
        float alfa;
        bool vertical;
    };
    for (const Case& c : {Case{0, true}, Case{90, false}}) {
        SCOPED_TRACE(c.alfa);
        fresh_screen();
        SolarPathsState state = state_at(c.alfa);
        draw_section(state);
        int seen = 0;
        sweep_both_ways(state, 23.5f, [&] {
            const auto path = pixels_above_horizon(picture(), static_cast<int>(state.path_colour));
            if (path.size() < 10) {
                return; // the path lies on the horizon or under the equator line
            }
            ++seen;
            const auto [left, top] = path.front();
            const auto [right, bottom] = path.back();
            for (const auto& [x, y] : path) {
                EXPECT_EQ(c.vertical ? x : y, c.vertical ? left : top);
            }
            // From the arc to the horizon, or from arc to arc.
            if (c.vertical) {
                EXPECT_TRUE(touches_arc(left, top, 0, 1));
                EXPECT_EQ(bottom, horizon_row - 1);
            } else {
                EXPECT_TRUE(touches_arc(left, top, 1, 0));
                EXPECT_TRUE(touches_arc(right, top, 1, 0));
            }
        });
        EXPECT_GT(seen, 100);
    }
}

TEST_F(SolarPathsSteps, PathsBelowTheHorizonDrawNothingAndLeaveTheLastPathAbove) {
    SolarPathsState state = state_at(80);
    draw_section(state);
    std::vector<std::uint8_t> before = picture();
    int skipped = 0;
    sweep_both_ways(state, 23.5f, [&] {
        std::vector<std::uint8_t> after = picture();
        if (state.y1 < 0 && state.y2 < 0) {
            ++skipped;
            EXPECT_LT(-state.sweep, -9.8f); // declinations below about -10 degrees
            EXPECT_EQ(after, before);
        } else {
            EXPECT_GT(-state.sweep, -10.2f);
        }
        before = std::move(after);
    });
    EXPECT_GT(skipped, 2 * 60);
}

TEST_F(SolarPathsSteps, TheStepAtZeroKeepsTheColourBeforeIt) {
    SolarPathsState state = state_at(45);
    std::vector<float> colours;
    sweep_both_ways(state, 0.2f, [&] { colours.push_back(state.path_colour); });
    EXPECT_EQ(colours, (std::vector<float>{3, 3, 2, 2, 2, 3}));

    // No step of a zero tilt colours its path: it stays 0, however often it is swept.
    SolarPathsState flat = state_at(45);
    for (int sweeps = 0; sweeps < 3; ++sweeps) {
        sweep_both_ways(flat, 0, [&] { EXPECT_EQ(flat.path_colour, 0); });
    }
}

} // namespace
