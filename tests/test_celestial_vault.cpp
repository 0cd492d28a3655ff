// The celestial vault view as a whole: the dialogue, the stages and their key checks, the early
// end and the closing screen.
#include "tests/celestial_picture_support.h"
#include "tests/celestial_vault_support.h"
#include "tests/support_edition.h"

#include "services/run_values.h"
#include "views/celestial_vault_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

namespace {

using namespace celestial_test;

// The last horizon point, drawn only when the whole horizon is done.
bool horizon_done() {
    // The horizon starts and ends at this same pixel: 0 and 360 degrees both give x = 300 + 200 =
    // 500 and y = 300. Only the colour tells them apart, as the dot of 0 degrees is 7 and the
    // front line that ends at 360 is 15.
    return live_pixel(500, 300) == 15;
}
// Stage 2 has begun: its label stands at row 25.
bool north_south_begun() {
    return text_cell(25, 45).printed;
}
// Also true before anything is drawn, so a picture noted under this condition holds stage 1 at
// most.
bool before_north_south() {
    return !north_south_begun();
}
bool confirmation_asked() {
    return row_28_shows(text().confirmation_prompt);
}
bool stage_line_shown() {
    return row_28_shows(text().stage_line);
}

// SPACE and "Y" at once: the next check ends the drawing.
Cue end_when(std::function<bool()> ready) {
    return {std::move(ready), {" ", "Y"}};
}

// Gives `tilt` a value that the tests compare again at their end: a run of the view has to leave
// it as it found it.
class CelestialVaultView : public ::testing::Test {
  protected:
    void SetUp() override { tilt = 31.25f; }

  private:
    // A member, so that it lasts as long as the test: the prompts, labels and result line expected
    // below are the English ones.
    EditionScope m_edition{english_edition};
};

struct LatitudeCase {
    std::vector<std::string> entries; // lines typed at the latitude prompt, the last accepted
    const char* shown;                // the latitude on the result line
};

class LatitudeDialogue : public CelestialVaultView,
                         public ::testing::WithParamInterface<LatitudeCase> {};

// Each entry becomes a cue of its own on the latitude prompt, so a refused entry has to bring the
// prompt back before the next one can be typed.
TEST_P(LatitudeDialogue, AsksAgainFromAClearedScreenUntilTheLatitudeIsInRange) {
    const LatitudeCase& example = GetParam();
    std::vector<Cue> cues;
    int cleared_prompts = 0;
    for (const std::string& entry : example.entries) {
        // The callback looks at the screen as it stands at the prompt and captures by reference,
        // so `cleared_prompts` has to outlive the run.
        cues.push_back({latitude_asked, typed(entry + "\r"), [&](std::int64_t) {
                            // Nothing on the screen but the prompt itself.
                            bool blank = true;
                            // Rows and columns count from 1. Row 28 is exempt because the prompt
                            // stands there.
                            for (int row = 1; row <= 30; ++row) {
                                for (int column = 1; column <= 80; ++column) {
                                    blank = blank && (row == 28 || !text_cell(row, column).printed);
                                }
                            }
                            for (int y = 0; y < 27 * cell_height; ++y) {
                                for (int x = 0; x < screen_width; ++x) {
                                    blank = blank && live_pixel(x, y) == 0;
                                }
                            }
                            cleared_prompts += blank ? 1 : 0;
                        }});
    }
    // An empty answer declines the vault, which leaves the horizon alone to be drawn before the
    // early end.
    cues.push_back({vault_asked, typed("\r")});
    cues.push_back(end_when(stage_line_shown));
    const std::vector<Cue> closing = closing_keys();
    cues.insert(cues.end(), closing.begin(), closing.end());

    const RunResult run = run_with_cues(celestial_vault_view, cues);

    EXPECT_EQ(run.end, RunEnd::program_ended);
    // The first prompt counts too. With the entries 90.5, -91 and -90 there are three cleared
    // prompts and 3 + 3 = 6 sounds.
    EXPECT_EQ(cleared_prompts, static_cast<int>(example.entries.size()));
    // One jingle for every prompt, then the vault question, the confirmation and the closing.
    EXPECT_EQ(run.sounds.size(), example.entries.size() + 3);
    // The 26 columns are 17 for the text up to the number, 6 for a number such as +90.00 and 3 for
    // the degree sign, a blank and the bracket. The blank after \xF8 also ends the hex escape,
    // which would otherwise take in a following hex digit.
    EXPECT_EQ(run.final.row_text(2, 28, 26),
              std::string("> Latitude :     ") + example.shown + "\xF8 <");
}

// Both ends of the range are accepted themselves, while -90.01, just beyond, is asked again. In
// the longer cases the last entry alone reaches the result line.
INSTANTIATE_TEST_SUITE_P(Bounds, LatitudeDialogue,
                         ::testing::Values(LatitudeCase{{"90"}, "+90.00"},
                                           LatitudeCase{{"-90"}, "-90.00"},
                                           LatitudeCase{{"90.5", "-91", "-90"}, "-90.00"},
                                           LatitudeCase{{"1e3", "-90.01", "90"}, "+90.00"}),
                         [](const auto& info) {
                             std::string entries;
                             for (const std::string& entry : info.param.entries) {
                                 entries += entry + " ";
                             }
                             return case_name(entries);
                         });

struct VaultAnswer {
    const char* typed;
    bool draws_vault;
};

class VaultQuestion : public CelestialVaultView,
                      public ::testing::WithParamInterface<VaultAnswer> {};

// The whole answer has to be the one letter: "yes" and " y" count as a refusal, just like an empty
// line.
TEST_P(VaultQuestion, OnlyYOrLowerCaseYDrawsTheVault) {
    // The picture has to stop before stage 2, since the north-south line and its label use colour
    // 12 as well and would pass for vault arcs.
    PictureBefore horizon{before_north_south};
    const RunResult run =
        run_view("50", GetParam().typed, {end_when(north_south_begun)}, [&] { horizon.note(); });

    ASSERT_EQ(run.end, RunEnd::program_ended);
    // Colour 12 at this stage can come only from the four solid arcs of the vault.
    const bool arcs = std::count(horizon.pixels.begin(), horizon.pixels.end(), 12) > 0;
    EXPECT_EQ(arcs, GetParam().draws_vault);
    // The title on the final screen follows the answer too: 15 characters from column 12, or 15
    // blanks when no vault was drawn.
    EXPECT_EQ(run.final.row_text(4, 12, 15),
              GetParam().draws_vault ? "Celestial vault" : std::string(15, ' '));
}

INSTANTIATE_TEST_SUITE_P(Answers, VaultQuestion,
                         ::testing::Values(VaultAnswer{"y", true}, VaultAnswer{"Y", true},
                                           VaultAnswer{"yes", false}, VaultAnswer{" y", false},
                                           VaultAnswer{"", false}),
                         [](const auto& info) { return case_name(info.param.typed); });

TEST_F(CelestialVaultView, DeclinedEndDuringTheHorizonResumesWhereItStopped) {
    PictureBefore interrupted{before_north_south};
    bool stage_line_again = false;
    // The pen position is the horizon formula at 250 degrees: x = 300 + 200 * cos 250 = 231.6 and
    // y = 300 - 70 * sin 250 = 365.8, rounded to 232 and 366. The third cue sends no key; it
    // records that the stage line came back while the horizon was still unfinished.
    const RunResult run =
        run_view("50", "",
                 {{[] { return pen_at(232, 366); }, {" "}}, // the horizon point of 250 degrees
                  {confirmation_asked, {"n"}},
                  {[] { return stage_line_shown() && !horizon_done(); },
                   {},
                   [&](std::int64_t) { stage_line_again = true; }},
                  end_when(north_south_begun)},
                 [&] { interrupted.note(); });

    // The same run without the interruption, as the picture to compare with.
    PictureBefore plain{before_north_south};
    run_view("50", "", {end_when(north_south_begun)}, [&] { plain.note(); });

    EXPECT_EQ(run.end, RunEnd::program_ended);
    EXPECT_TRUE(stage_line_again);
    // Equal pixels mean that the declined end neither skipped a horizon point nor left a trace.
    // Comparing to a bool keeps a failure from printing the pixels.
    EXPECT_TRUE(interrupted.pixels == plain.pixels);
    EXPECT_EQ(tilt, 31.25f);
}

// A confirmed end has to skip the rest of the current stage, the later stages and their pauses.
TEST_F(CelestialVaultView, ConfirmedEndDuringTheEquatorGoesStraightToTheClosingScreen) {
    std::int64_t confirmed_us = 0;
    std::int64_t closing_us = 0;
    // Mid-equator: the pen at the upper right, where no earlier stage leaves it.
    const auto equator_begun = [] {
        const Point pen = pen_position();
        return text_cell(10, 3).printed && pen.x > 350 && pen.y < 220;
    };
    const RunResult run =
        run_view("50", "",
                 {{equator_begun, {" ", "Y"}, [&](std::int64_t now) { confirmed_us = now; }},
                  {closing_asked, {}, [&](std::int64_t now) { closing_us = now; }}});

    // Half a second is well below one stage pause of about three seconds, so a single pause left
    // in would break the limit below.
    ASSERT_EQ(run.end, RunEnd::program_ended);
    // Only the confirmation's own jingle between the two.
    EXPECT_LT(closing_us - confirmed_us, 500'000);
    const Picture picture(run.final);
    // The equator is drawn from the right over the top to the East point at the left, so the area
    // counted here is reached only in its later part. The meridian line has colour 10 too, but at
    // latitude 50 it runs from x = 300 to 248 and stays outside.
    int eastern_equator_dots = 0;
    for (const Pixel& p : picture.of_colour(10)) {
        eastern_equator_dots += p.x < 200 && p.y < 290 ? 1 : 0;
    }
    EXPECT_EQ(eastern_equator_dots, 0);
    EXPECT_FALSE(run.final.cell(13, 65).printed); // no polar axis
    EXPECT_FALSE(run.final.cell(7, 55).printed);  // no sun paths
    // Colour 14 belongs to the sun paths.
    EXPECT_TRUE(picture.of_colour(14).empty());
    EXPECT_EQ(tilt, 31.25f);
}

// One pause that does not look for a SPACE itself, with the labels that show how far the drawing
// went on. Labels are pairs of row and column, counted from 1.
struct UncheckedPause {
    const char* after;
    std::function<bool()> stage_done; // true from the stage's last check on
    std::pair<int, int> next_label;   // drawn before the confirmation comes
    std::pair<int, int> later_label;  // not drawn at all
};

class SpaceInAnUncheckedPause : public CelestialVaultView,
                                public ::testing::WithParamInterface<UncheckedPause> {};

// The SPACE waits through the pause and the whole next stage until something checks for it, so the
// confirmation comes one stage late and before the stage after that.
TEST_P(SpaceInAnUncheckedPause, IsReadOnlyAfterTheNextStage) {
    const UncheckedPause& pause = GetParam();
    // Both start at the opposite of what is expected, so the test also fails when the confirmation
    // never comes and the callback does not run.
    bool next_drawn = false;
    bool later_drawn = true;
    // The first cue sends nothing, because the wait at which the stage counts as done is still
    // that stage's last key check. A SPACE given there would be read by the stage; at the next
    // wait it falls in the pause.
    const RunResult run = run_view(
        "50", "",
        {{pause.stage_done, {}},
         at_the_next_wait({" "}),
         {confirmation_asked, {"Y"}, [&](std::int64_t) {
              // Read while the confirmation is on the screen, before the "Y" can take effect.
              next_drawn = text_cell(pause.next_label.first, pause.next_label.second).printed;
              later_drawn = text_cell(pause.later_label.first, pause.later_label.second).printed;
          }}});

    ASSERT_EQ(run.end, RunEnd::program_ended);
    EXPECT_TRUE(next_drawn);
    EXPECT_FALSE(later_drawn);
    EXPECT_FALSE(run.final.cell(pause.later_label.first, pause.later_label.second).printed);
    EXPECT_EQ(tilt, 31.25f);
}

// The equator's condition needs the label at row 10 as well as the pen, because the horizon passes
// the same East point at 200 degrees: x = 300 - 187.9 = 112 and y = 300 + 23.9 = 324.
INSTANTIATE_TEST_SUITE_P(
    Stages, SpaceInAnUncheckedPause,
    ::testing::Values(
        // The north-south line's label, then the zenith's.
        UncheckedPause{"horizon", horizon_done, {25, 45}, {5, 36}},
        // The equator ends at the East point; then the polar axis and the sun paths' labels.
        UncheckedPause{"equator",
                       [] { return text_cell(10, 3).printed && pen_at(112, 324); },
                       {13, 65},
                       {7, 55}}),
    [](const auto& info) { return std::string(info.param.after); });

// No stage with a check follows this pause, so the SPACE is still waiting when the closing prompt
// asks for a key.
TEST_F(CelestialVaultView, SpaceInThePauseAfterTheSunPathsIsTheFirstKeyOfTheClosingScreen) {
    bool confirmation = false;
    // Two paths of 721 steps, each step with its check.
    const auto sun_paths_done = [checks = 0]() mutable {
        // Calls count only once the label of the sun paths is out, and the equality holds at the
        // 1442nd of them alone. The condition therefore relies on being asked once at every wait.
        return text_cell(7, 55).printed && ++checks == 2 * 721;
    };
    // There is no cue for the closing prompt: the SPACE has to answer it, and "b" is then the
    // second key. If the SPACE were lost, the result would not appear.
    std::vector<Cue> cues = answers("50", "");
    cues.push_back({sun_paths_done, {}});
    cues.push_back(at_the_next_wait({" "}));
    cues.push_back({result_shown, {"b"}});
    // Looked at on every wait and never reset, so even a confirmation that came and went is
    // noticed.
    const RunResult run = run_with_cues(
        celestial_vault_view, cues, [&] { confirmation = confirmation || confirmation_asked(); });

    ASSERT_EQ(run.end, RunEnd::program_ended);
    EXPECT_FALSE(confirmation);
    EXPECT_EQ(tilt, 31.25f);
}

TEST_F(CelestialVaultView, ClosingScreenErasesItsPromptAndShowsTheLatitude) {
    std::string row_28_after_first_key;
    int eraser_colour = 0;
    int colour_beyond_eraser = 0;
    std::vector<Cue> cues = answers("-7.5", "");
    cues.push_back(end_when(stage_line_shown));
    cues.push_back({closing_asked, {"a"}});
    // Runs after the first key and before "b", when the prompt has been erased and the result line
    // is up.
    cues.push_back({result_shown, {"b"}, [&](std::int64_t) {
                        row_28_after_first_key = live_row(28);
                        eraser_colour = text_cell(28, 71).colour;
                        colour_beyond_eraser = text_cell(28, 72).colour;
                    }});
    const RunResult run = run_with_cues(celestial_vault_view, cues);

    ASSERT_EQ(run.end, RunEnd::program_ended);
    EXPECT_EQ(row_28_after_first_key, std::string(80, ' '));
    // The text of the row is blank either way, so only the colours show where the eraser stopped:
    // column 71 has its colour 12, column 72 still the prompt's 11.
    EXPECT_EQ(eraser_colour, 12);
    EXPECT_EQ(colour_beyond_eraser, 11) << "71 blanks, the rest of the prompt's row stays";
    // The full row is 27 + 26 + 27 = 80 columns. The number is right-aligned in its field, so
    // -7.50 has one blank more before it than +90.00.
    EXPECT_EQ(run.final.row_text(2),
              std::string(27, ' ') + "> Latitude :      -7.50\xF8 <" + std::string(27, ' '));
    // Column 28 is the first character of the result, right after the 27 blanks.
    EXPECT_EQ(run.final.cell(2, 28).colour, 15);
    EXPECT_EQ(tilt, 31.25f);
}

TEST_F(CelestialVaultView, EveryStageIsDrawnWhenNoEndIsAsked) {
    const RunResult run = run_view("50", "y");

    ASSERT_EQ(run.end, RunEnd::program_ended);
    // Each stage's label: north end, zenith, equator plane, east and west ends, polar axis and
    // the sun paths.
    for (const auto& [row, column] :
         {std::pair{25, 45}, {5, 36}, {10, 3}, {21, 8}, {18, 67}, {13, 65}, {7, 55}}) {
        EXPECT_TRUE(run.final.cell(row, column).printed) << row << ", " << column;
    }
    // The label of the sun paths alone would not prove that the paths were drawn; their colour 14
    // does.
    EXPECT_FALSE(Picture(run.final).of_colour(14).empty());
    EXPECT_EQ(tilt, 31.25f);
}

// One drawing step, run outside the view, with the number of waits it must cause. `alfa` is the
// latitude in degrees.
struct LoopChecks {
    const char* what;
    float alfa;
    bool vault_wanted;
    std::function<void(celestial::CelestialVaultState&)> step;
    int checks; // key checks while the step draws
};

class KeyChecks : public CelestialVaultView, public ::testing::WithParamInterface<LoopChecks> {};

// Every step of a loop looks for a SPACE once, also the steps of a sun path below the horizon;
// the straight lines and the axis never do.
TEST_P(KeyChecks, OneCheckAfterEveryStepOfTheLoops) {
    const LoopChecks& loop = GetParam();
    celestial::CelestialVaultState state;
    state.alfa = loop.alfa;
    state.vault_wanted = loop.vault_wanted;
    // Switched on only around the step under test, so waits during the preparation do not count.
    bool counting = false;
    int checks = 0;
    RunOptions options;
    options.max_us = 60'000'000;
    // Without the view around them the steps have no pauses or prompts, so each wait seen while
    // counting is a key check.
    options.on_wait = [&](std::int64_t) { checks += counting ? 1 : 0; };
    run_headless(
        [&] {
            // The step is called directly, so the graphics mode and an empty screen have to be set
            // up here.
            set_mode();
            clear_screen();
            // The vectors that the equator and the sun paths need.
            celestial::draw_north_south_line(state);
            celestial::draw_east_west_line(state);
            celestial::draw_equator_meridian_line(state);
            celestial::draw_polar_axis(state);
            // For the case of the lines and the axis the same drawing has just been done once; the
            // second time is the one that counts.
            counting = true;
            loop.step(state);
            counting = false;
        },
        options);
    EXPECT_EQ(checks, loop.checks);
}

// 361 is one check for each degree from 0 to 360, both ends included, and the vault's arcs add
// none to it. At the poles the equator takes 721 steps, as many as a sun path. The 2 * 721 for
// both paths is the number by which other tests here recognise the end of that stage, so the two
// have to change together.
INSTANTIATE_TEST_SUITE_P(
    Loops, KeyChecks,
    ::testing::Values(
        LoopChecks{"horizon", 50, false, [](auto& s) { celestial::draw_horizon(s); }, 361},
        LoopChecks{"horizon_and_vault", 50, true, [](auto& s) { celestial::draw_horizon(s); }, 361},
        LoopChecks{"equator", 50, false, [](auto& s) { celestial::draw_equator(s); }, 361},
        LoopChecks{"equator_at_the_north_pole", 90, false,
                   [](auto& s) { celestial::draw_equator(s); }, 721},
        LoopChecks{"equator_at_the_south_pole", -90, false,
                   [](auto& s) { celestial::draw_equator(s); }, 721},
        LoopChecks{"lines_and_axis", 50, false,
                   [](auto& s) {
                       celestial::draw_north_south_line(s);
                       celestial::draw_zenith_line();
                       celestial::draw_east_west_line(s);
                       celestial::draw_equator_meridian_line(s);
                       celestial::draw_polar_axis(s);
                   },
                   0},
        LoopChecks{"summer_path", 50, false,
                   [](auto& s) { celestial::draw_sun_path(s, celestial::radians(23.5f)); }, 721},
        LoopChecks{"winter_path_below_the_horizon_all_day", 90, false,
                   [](auto& s) { celestial::draw_sun_path(s, celestial::radians(-23.5f)); }, 721},
        LoopChecks{"both_sun_paths", 50, false,
                   [](auto& s) { celestial::draw_extreme_sun_paths(s); }, 2 * 721}),
    [](const auto& info) { return std::string(info.param.what); });

// With no key at all: the short signal after the horizon, and a whole pause after every stage,
// also after those whose pause has no check.
TEST_F(CelestialVaultView, EveryStageIsFollowedByItsPause) {
    // 18.2 ticks a second; the integer division gives 54,945 microseconds, and a pause of 55 ticks
    // is about 3.02 seconds.
    constexpr std::int64_t tick_us = 1'000'000 * 10 / 182;
    std::int64_t horizon_us = 0, north_south_us = 0, equator_us = 0, axis_us = 0, paths_us = 0,
                 closing_us = 0;
    // The inner lambda's reference is bound to the caller's variable, not to the parameter, so it
    // stays valid after `at` has returned.
    const auto at = [](std::int64_t& moment) {
        return [&moment](std::int64_t now) { moment = now; };
    };
    const auto sun_paths_done = [checks = 0]() mutable {
        return text_cell(7, 55).printed && ++checks == 2 * 721;
    };
    std::vector<Cue> cues = answers("50", "");
    // The cues up to the closing prompt send no key, because a key would cut the pause being
    // measured short.
    cues.push_back({horizon_done, {}, at(horizon_us)});
    cues.push_back({north_south_begun, {}, at(north_south_us)});
    cues.push_back(
        {[] { return text_cell(10, 3).printed && pen_at(112, 324); }, {}, at(equator_us)});
    cues.push_back({[] { return text_cell(13, 65).printed; }, {}, at(axis_us)});
    cues.push_back({sun_paths_done, {}, at(paths_us)});
    cues.push_back({closing_asked, {"a"}, at(closing_us)});
    cues.push_back({result_shown, {"b"}});
    const RunResult run = run_with_cues(celestial_vault_view, cues);
    ASSERT_EQ(run.end, RunEnd::program_ended);

    // Skips the jingles of the prompts, which all start before the horizon is done.
    const auto signal = std::find_if(run.sounds.begin(), run.sounds.end(),
                                     [&](const SoundEvent& s) { return s.start_us >= horizon_us; });
    // Has to stop the test here, as the iterator is dereferenced below.
    ASSERT_NE(signal, run.sounds.end());
    EXPECT_LT(signal->start_us - horizon_us, tick_us)
        << "the short signal when the horizon is done";
    // The pause is measured from the end of the signal, not from its start. Multiplying in 64 bits
    // before dividing keeps the fraction of a second that whole-number division would lose.
    const std::int64_t signal_end_us =
        signal->start_us +
        static_cast<std::int64_t>(signal->samples.size()) * 1'000'000 / sound_sample_rate_hz;
    for (const auto& [what, from, to] :
         {std::tuple{"after the horizon's signal", signal_end_us, north_south_us},
          {"after the equator", equator_us, axis_us},
          {"after the sun paths", paths_us, closing_us}}) {
        // One tick of room on either side of 55: from 2,967,030 to 3,076,920 microseconds.
        EXPECT_GE(to - from, 54 * tick_us) << what;
        EXPECT_LE(to - from, 56 * tick_us) << what;
    }
}

TEST_F(CelestialVaultView, PausesLast55TicksAndAnyOtherKeyCutsThemShortAndIsDropped) {
    constexpr std::int64_t tick_us = 1'000'000 * 10 / 182;
    struct Moments {
        std::int64_t north_south_us = 0;
        std::int64_t zenith_us = 0;
        std::int64_t east_west_us = 0;
    };
    const auto zenith_begun = [] { return text_cell(5, 36).printed; };
    const auto east_west_begun = [] { return text_cell(10, 3).printed; };
    // Both runs use the same cues and differ only in the script, so their times can be compared
    // directly. The condition for the east-west stage appears twice: first to note the time, then
    // to end the run.
    const auto run = [&](Moments& moments, const std::string& script) {
        return run_view(
            "50", "",
            {{north_south_begun, {}, [&](std::int64_t now) { moments.north_south_us = now; }},
             {zenith_begun, {}, [&](std::int64_t now) { moments.zenith_us = now; }},
             {east_west_begun, {}, [&](std::int64_t now) { moments.east_west_us = now; }},
             end_when(east_west_begun)},
            {}, script);
    };
    Moments plain;
    ASSERT_EQ(run(plain, "").end, RunEnd::program_ended);
    EXPECT_GE(plain.zenith_us - plain.north_south_us, 54 * tick_us);
    EXPECT_LE(plain.zenith_us - plain.north_south_us, 56 * tick_us);
    EXPECT_GE(plain.east_west_us - plain.zenith_us, 54 * tick_us);

    // The same run with an "x" a second into the pause after the zenith line.
    const std::int64_t key_us = plain.zenith_us + 1'000'000;
    Moments cut;
    // `to_string` writes six decimals, which is exactly a microsecond: 12,345,678 becomes
    // 12.345678. The key therefore falls at `key_us` itself.
    ASSERT_EQ(run(cut, "{WAIT " + std::to_string(key_us / 1e6) + "}x").end, RunEnd::program_ended);
    // Exact equality shows that both runs are identical up to the key, so the difference after it
    // is due to the "x" alone.
    EXPECT_EQ(cut.zenith_us, plain.zenith_us);
    // "x" was no SPACE: no confirmation, and the next stage at once.
    EXPECT_GE(cut.east_west_us, key_us);
    // Left alone, the pause would have lasted about two seconds more.
    EXPECT_LT(cut.east_west_us, key_us + tick_us);
}

} // namespace
