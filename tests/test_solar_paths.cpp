// The solar paths view: its sweeps, the geometry of the daily paths, and whole screens driven
// through the headless backend.
#include "views/solar_paths.h"

#include "services/picture_view.h"
#include "services/run_values.h"
#include "services/service_state.h"
#include "tests/support_edition.h"
#include "tests/support_fake_backend.h"
#include "tests/support_timeline.h"
#include "text/edition.h"
#include "views/views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace solar;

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
    void SetUp() override { fresh_screen(); }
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
            if (PictureView(pixels.data()).at(x, y) == colour) {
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

// --- The whole view through the headless backend --------------------------------------------

constexpr const char* prompt_tone = "l12o4d";
constexpr const char* end_tune = "l12o4dp12d";

struct ViewRun {
    Timeline timeline;
    RunResult result;
    bool returned = false; // the view returned to its caller
};

// Runs the view alone, as the menu calls it, with `tilt` set as the tilt setting would leave it.
// `press` may push a key at any wait of the program; then the run lasts `seconds`.
ViewRun run_view(float tilt_degrees, const std::string& keys, double seconds = 600,
                 std::function<void(std::int64_t now_us)> press = {}) {
    ViewRun run;
    RunOptions options = edition_run_options(keys);
    options.max_us = std::llround(seconds * 1e6);
    if (press) {
        options.on_wait = [&run, press](std::int64_t now_us) {
            run.timeline.record(now_us);
            press(now_us);
        };
    }
    const GlobalsScope globals; // the globals outlive the run
    run.result = run_headless(
        [&run, tilt_degrees] {
            tilt = tilt_degrees;
            solar_paths_view();
            run.returned = true;
        },
        options);
    return run;
}

void expect_text(const Snapshot& shot, int row, int column, const std::string& text, int colour) {
    EXPECT_EQ(shot.row_text(row, column, static_cast<int>(text.size())), text)
        << "row " << row << " column " << column;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        EXPECT_EQ(shot.cell(row, column + i).colour, colour)
            << "row " << row << " column " << column + i;
    }
}

// Pixels of the colour inside the vault, above the horizon.
int count_in_vault(const Snapshot& shot, int colour) {
    return static_cast<int>(pixels_above_horizon(shot.pixels, colour).size());
}

// The vault's half circle: in every column between its ends, a pixel in colour 15 at most a pixel
// from the circle.
void expect_vault_arc(const Snapshot& shot) {
    for (int x = 175; x <= 465; ++x) {
        const int y =
            static_cast<int>(std::lround(300 - std::sqrt(150.0 * 150 - (x - 320) * (x - 320))));
        EXPECT_TRUE(shot.pixel(x, y - 1) == 15 || shot.pixel(x, y) == 15 ||
                    shot.pixel(x, y + 1) == 15)
            << "column " << x;
    }
}

struct EditionTexts {
    const Edition* edition;
    std::string latitude_at_0;
    std::string latitude_at_90;
    std::string summer_north;
    std::string winter_north;
    std::string pole_start;
    std::string pole_north_piece;
    std::string pole_south_piece;
    std::string pole_south;
    std::string equator;
    std::string zenith;
    std::string south;
    std::string north;
    std::string end_hint;
    std::string prompt;
    std::string press_key;
};

const EditionTexts english{&english_edition,
                           "Latitude     alfa : +0.00",
                           "Latitude     alfa :+90.00",
                           "Summer north, winter south",
                           "Winter north, summer south",
                           "Celestial pole ",
                           "north, ",
                           "south",
                           "Celestial pole south",
                           "Celestial equator",
                           "Zenith",
                           "South",
                           "North",
                           "  (Choose alfa > +/-90\xF8 for  END)",
                           "  ->   New value :    ",
                           "     ->   Press a key...   "};
const EditionTexts dutch{&dutch_edition,
                         "Breedtegraad alfa : +0.00",
                         "Breedtegraad alfa :+90.00",
                         "Zomer noord, winter zuid",
                         "Winter noord, zomer zuid",
                         "Hemelpoolas ",
                         "noord, ",
                         "zuid",
                         "Hemelpoolas zuid",
                         "Hemelequator",
                         "Zenit",
                         "Zuid",
                         "Noord",
                         "    (Kies alfa > +/-90\xF8 voor END)",
                         "  ->   Nieuwe waarde  ",
                         "     ->   Druk een toets..."};

void PrintTo(const EditionTexts* texts, std::ostream* out) {
    *out << texts->edition->program_name;
}

class SolarPathsView : public ::testing::TestWithParam<const EditionTexts*> {
  protected:
    const EditionTexts& texts() const { return *GetParam(); }

  private:
    EditionScope m_edition{*GetParam()->edition};
};

INSTANTIATE_TEST_SUITE_P(BothEditions, SolarPathsView, ::testing::Values(&english, &dutch),
                         [](const auto& info) {
                             return std::string(info.param->edition->program_name);
                         });

TEST_P(SolarPathsView, EntryShowsTheSectionAtLatitudeZeroAndAsks) {
    const ViewRun run = run_view(23.5f, "{WAIT 1}{SHOT asking}");
    const Snapshot& shot = run.result.shots.at("asking");
    const EditionTexts& t = texts();

    expect_text(shot, 24, 45, t.latitude_at_0, 15);
    expect_text(shot, 24, 1, t.summer_north, 3);
    expect_text(shot, 25, 1, t.winter_north, 2);
    const int start = static_cast<int>(t.pole_start.size());
    expect_text(shot, 26, 1, t.pole_start, 15);
    expect_text(shot, 26, 1 + start, t.pole_north_piece, 9);
    expect_text(shot, 26, 1 + start + 7, t.pole_south_piece, 10);
    expect_text(shot, 27, 1, t.equator, 14);
    expect_text(shot, 9, 37, t.zenith, 15);
    expect_text(shot, 19, 15, t.south, 15);
    expect_text(shot, 19, 62, t.north, 15);
    // The END hint over the key hint, whose last three blanks it leaves.
    expect_text(shot, 27, 41, t.end_hint, 3);
    expect_text(shot, 27, 74, "   ", 11);
    expect_text(shot, 25, 41, t.prompt + "? ", 11);
    EXPECT_EQ(tune_starts(run.result.sounds, prompt_tone).size(), 1u);

    // The vault, the horizon in two colours, and axis and equator down to the centre pixel.
    expect_vault_arc(shot);
    EXPECT_EQ(shot.pixel(200, 300), 10);
    EXPECT_EQ(shot.pixel(440, 300), 9);
    EXPECT_EQ(shot.pixel(320, 300), 14);
    EXPECT_EQ(shot.pixel(320, 299), 0);
    EXPECT_EQ(count_in_vault(shot, 14), 0);
}

TEST_P(SolarPathsView, LatitudesAtThePolesAreDrawn) {
    struct Case {
        const char* typed;
        int label_colour;
        const std::string& label;
        const char* seconds; // until the sweep draws a path above this horizon
    };
    const EditionTexts& t = texts();
    for (const Case& c : {Case{"90", 9, t.south, "1"}, Case{"-90", 10, t.north, "3"}}) {
        SCOPED_TRACE(c.typed);
        const ViewRun run =
            run_view(23.5f, std::string(c.typed) + "{ENTER}{WAIT " + c.seconds + "}{SHOT pole}");
        const Snapshot& shot = run.result.shots.at("pole");
        expect_text(shot, 19, 15, c.label, c.label_colour);
        expect_text(shot, 19, 62, c.label, c.label_colour);
        expect_text(shot, 27, 1, t.equator, 14);
        // The equator lies in the horizon; the pole axis points to the zenith.
        EXPECT_EQ(shot.pixel(200, 300), 14);
        EXPECT_EQ(shot.pixel(440, 300), 14);
        EXPECT_EQ(shot.pixel(320, 200), c.label_colour);
        EXPECT_GT(count_in_vault(shot, 3) + count_in_vault(shot, 2), 0);
    }
    const ViewRun north = run_view(23.5f, "90{ENTER}{WAIT 1}{SHOT pole}");
    expect_text(north.result.shots.at("pole"), 24, 45, t.latitude_at_90, 15);
    const ViewRun south = run_view(23.5f, "-90{ENTER}{WAIT 1}{SHOT pole}");
    expect_text(south.result.shots.at("pole"), 26, 1, t.pole_south, 10);
}

TEST_P(SolarPathsView, LatitudesBeyondThePolesGoStraightToTheEndScreen) {
    for (const char* typed : {"90.5", "-100"}) {
        SCOPED_TRACE(typed);
        const ViewRun run = run_view(23.5f, std::string(typed) + "{ENTER}{WAIT 1}{SHOT end}q");
        EXPECT_TRUE(run.returned);
        EXPECT_EQ(run.result.end, RunEnd::program_ended);
        const Snapshot& shot = run.result.shots.at("end");
        for (int row = 24; row <= 27; ++row) {
            expect_text(shot, row, 1, std::string(27, ' '), 15);
        }
        expect_text(shot, 28, 1, texts().press_key, 11);
        // What ended the view stays on the screen: the latitude line, the END hint and the input.
        expect_text(shot, 24, 45, texts().latitude_at_0, 15);
        expect_text(shot, 27, 41, texts().end_hint, 3);
        EXPECT_EQ(shot.row_text(25, 41, 24 + static_cast<int>(std::strlen(typed))),
                  texts().prompt + "? " + typed);
        EXPECT_EQ(count_in_vault(shot, 3) + count_in_vault(shot, 2), 0);
        EXPECT_EQ(tune_starts(run.result.sounds, prompt_tone).size(), 1u);
        EXPECT_EQ(tune_starts(run.result.sounds, end_tune).size(), 1u);
    }
}

TEST_P(SolarPathsView, AKeyDuringASweepIsDroppedAndTheLatitudeAskedAgain) {
    const std::int64_t press_at_us = 2'000'000;
    std::optional<std::int64_t> pressed_us;
    const ViewRun run = run_view(23.5f, "45{ENTER}{WAIT 2.5}-30{ENTER}{WAIT 1}{SHOT new}", 6,
                                 [&](std::int64_t now_us) {
                                     if (!pressed_us && now_us >= press_at_us) {
                                         push_key("x");
                                         pressed_us = now_us;
                                     }
                                 });
    ASSERT_TRUE(pressed_us);
    // The tone starts as soon as the step under way is finished; the END hint follows it.
    const std::vector<std::int64_t> tones = tune_starts(run.result.sounds, prompt_tone);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_GE(tones[1], *pressed_us);
    EXPECT_LE(tones[1], *pressed_us + 17'000);
    const Timeline& timeline = run.timeline;
    const std::size_t asked = timeline.find([&](const GridMoment& moment) {
        return moment.time_us > *pressed_us && moment.row_text(27, 41, 33) == texts().end_hint;
    });
    ASSERT_LT(asked, timeline.moments().size());
    EXPECT_LE(timeline.moments()[asked].time_us, tones[1] + 200'000);
    // The key is not typed into the new line, which then reads the new latitude.
    EXPECT_EQ(timeline.moments()[asked].row_text(25, 41, 40).find('x'), std::string::npos);

    // The new latitude clears the screen and draws its own section.
    const Snapshot& shot = run.result.shots.at("new");
    expect_text(shot, 26, 1, texts().pole_south, 10);
    EXPECT_FALSE(shot.cell(25, 41).printed);
    EXPECT_GT(count_in_vault(shot, 3), 0);
}

TEST_P(SolarPathsView, ZeroTiltNeverColoursAPath) {
    struct Case {
        float tilt;
        bool coloured;
    };
    for (const Case& c : {Case{0, false}, Case{5, true}}) {
        SCOPED_TRACE(c.tilt);
        const ViewRun run = run_view(c.tilt, "45{ENTER}{WAIT 3}{SHOT swept}");
        const Snapshot& shot = run.result.shots.at("swept");
        EXPECT_EQ(count_in_vault(shot, 3) + count_in_vault(shot, 2) > 0, c.coloured);
        EXPECT_GT(count_in_vault(shot, 14), 100); // the equator line
    }
}

// On the equator the path of the first step of a round, at declination +23.5, stands in column
// 380 and no other path does: its returns time the rounds of an upward and a downward sweep, 470
// steps of a sixtieth of a second.
TEST(SolarPathsPace, EveryStepLastsOneSixtiethOfASecond) {
    std::vector<std::int64_t> onsets;
    bool shown = false;
    run_view(23.5f, "0{ENTER}", 20, [&](std::int64_t now_us) {
        const bool path_there = pixel(380, 280) == 3;
        if (path_there && !shown) {
            onsets.push_back(now_us);
        }
        shown = path_there;
    });
    ASSERT_GE(onsets.size(), 2u);
    for (std::size_t i = 1; i < onsets.size(); ++i) {
        EXPECT_NEAR(onsets[i] - onsets[i - 1], 470 * 1e6 / 60, 1000);
    }
}

// At latitude 60 with a tilt of 40 the first path back above the horizon in a downward sweep
// erases the line between the ends of the last path below it, which cuts through the key hint of
// row 27; the section drawn again after the downward sweep mends the hint, round after round.
TEST(SolarPathsRedraw, TheSectionIsDrawnAgainAfterEachDownwardSweep) {
    const auto key_hint_pixels = [] {
        std::vector<std::uint8_t> hint;
        for (int y = 26 * 16; y < 27 * 16; ++y) {
            const std::uint8_t* row = PictureView(screen_pixels()).row(y);
            hint.insert(hint.end(), row + 40 * 8, row + 76 * 8);
        }
        return hint;
    };
    std::vector<std::uint8_t> intact;
    std::vector<std::int64_t> damaged_at;
    std::vector<std::int64_t> mended_at;
    run_view(40, "60{ENTER}", 30, [&](std::int64_t now_us) {
        if (text_cell(27, 43).character != '-') {
            return; // still asking: the END hint stands there
        }
        const std::vector<std::uint8_t> hint = key_hint_pixels();
        if (intact.empty()) {
            intact = hint;
        } else if (hint != intact && damaged_at.size() == mended_at.size()) {
            damaged_at.push_back(now_us);
        } else if (hint == intact && damaged_at.size() > mended_at.size()) {
            mended_at.push_back(now_us);
        }
    });
    ASSERT_GE(damaged_at.size(), 2u);
    ASSERT_GE(mended_at.size(), 1u);
    // Damaged when the downward sweep comes back above the horizon at 30, mended after its end at
    // -40, 350 steps later; and so again a round of 400 steps up and 400 down later.
    const auto steps = [](std::int64_t us) { return static_cast<int>(us / (1e6 / 60) + 0.5); };
    EXPECT_EQ(steps(mended_at[0] - damaged_at[0]), 350);
    EXPECT_EQ(steps(damaged_at[1] - damaged_at[0]), 800);
}

} // namespace

// --- The sweep's pace on a real device ------------------------------------------------------

// A device whose timer wakes 5 ms late and whose drawing of a step takes 3 ms: waits counted
// from the end of each drawing would give 40 steps a second; the sweep keeps 60.
TEST(SolarPathsPace, TheSweepKeepsSixtyStepsASecondOnALateDevice) {
    const EditionScope edition{english_edition};
    FakeBackend backend;
    start_services(backend, false);
    backend.wait_overshoot_us = 5'000;
    backend.poll_cost_us = 3'000;
    const std::int64_t start = backend.now_us();
    backend.key_at(start + 500'000, "5");
    backend.key_at(start + 600'000, "0");
    backend.key_at(start + 700'000, "\r");
    // Ten seconds of the sweep, well after it began; the run ends when the fake gives up.
    const std::int64_t from = start + 2'000'000;
    const std::int64_t to = from + 10'000'000;
    int steps = 0;
    backend.on_wait = [&] {
        const std::int64_t now = backend.now_us();
        steps += now >= from && now < to;
    };
    backend.give_up_us = to;
    EXPECT_THROW(solar_paths_view(), ProgramExit);
    EXPECT_NEAR(steps, 600, 2);
}
