// The main menu: start-up, the menu screen of both editions, the blinking key column, the keys
// and the confirmed end.
#include "services/run_values.h"
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tests/support_timeline.h"
#include "text/edition.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* menu_tune = "l21o3c<b>cdl12c";
constexpr const char* exit_tune = "l12o4dp12d";
// One tick of the PC clock: 65536 / 1193182 seconds.
constexpr double tick_us = 65536e6 / 1193182;

// A key pushed by the test at some wait of the program; returns true once it has pushed its key.
// The program takes such a key at its next read of the keyboard.
using Presser = std::function<bool(const Timeline&, std::int64_t now_us)>;

struct MenuRun {
    Timeline timeline;
    RunResult result;
};

// Runs the whole program for `seconds` of program time, typing the key script; the pressers push
// their keys in turn.
MenuRun run_menu(double seconds, const std::string& keys = "", std::vector<Presser> pressers = {},
                 const std::string& clock = "12:00:00") {
    MenuRun run;
    std::size_t next_presser = 0;
    RunOptions options;
    options.keys = keys;
    options.clock = clock;
    options.max_us = std::llround(seconds * 1e6);
    options.on_wait = [&](std::int64_t now_us) {
        run.timeline.record(now_us);
        if (next_presser < pressers.size() && pressers[next_presser](run.timeline, now_us)) {
            ++next_presser;
        }
    };
    run.result = run_headless(run_program, options);
    return run;
}

// The key column's colour in this moment, or -1 while it is not on the screen.
int key_column_colour(const GridMoment& moment) {
    const TextCell& label = moment.cell(5, 4);
    if (!label.printed || label.character != 'T') {
        return -1;
    }
    return label.colour;
}

// Every change of the key column's colour: when, and to which colour.
std::vector<std::pair<std::int64_t, int>> blink_changes(const Timeline& timeline) {
    std::vector<std::pair<std::int64_t, int>> changes;
    for (const GridMoment& moment : timeline.moments()) {
        const int colour = key_column_colour(moment);
        if (colour >= 0 && (changes.empty() || changes.back().second != colour)) {
            changes.emplace_back(moment.time_us, colour);
        }
    }
    return changes;
}

// Pushes `key` at the first wait where the key column stands in `colour`.
Presser press_in_colour(std::string key, int colour) {
    return [key, colour](const Timeline& timeline, std::int64_t) {
        if (key_column_colour(timeline.moments().back()) != colour) {
            return false;
        }
        push_key(key);
        return true;
    };
}

// When the blink phases of an undisturbed menu begin: phase 1 at [0], phase 2 at [1], ...
std::vector<std::int64_t> undisturbed_phase_starts() {
    std::vector<std::int64_t> starts;
    for (const auto& [time_us, colour] : blink_changes(run_menu(4).timeline)) {
        starts.push_back(time_us);
    }
    return starts;
}

// A key is read as a phase ends; a phase that found no key starts the next one a moment later
// (the headless runner lets 1 ms pass for a poll that brings nothing).
void expect_at_end_of_phase(std::int64_t time_us, std::int64_t next_phase_start_us) {
    EXPECT_NEAR(static_cast<double>(time_us), static_cast<double>(next_phase_start_us), 2000);
}

struct EditionCase {
    const char* name;
    const Edition* edition;
    // Rows 5-24 from their first non-blank character; "" for an empty row.
    std::vector<std::string> description;
    std::string key_prompt;
    std::string sure_to_end;

    friend void PrintTo(const EditionCase& edition, std::ostream* out) { *out << edition.name; }
};

const std::vector<EditionCase> edition_cases = {
    {"Dutch",
     &dutch_edition,
     {"= Breedtegraden. Dit programma toont een doorsnede van de",
      "aarde en een breedtecirkel voor een bepaalde",
      "breedtegraad, met aanduiding van karakteristieke",
      "ori\x89"
      "ntaties van het hemelgewelf voor een",
      "waarnemer op deze breedtecirkel.",
      "",
      "= Hemelgewelf en horizon. Een 3D-beeld van het",
      "hemelgewelf en de horizon, met de posities",
      "van poolas en equatorvlak, voor een waarnemer",
      "op een bepaalde breedtegraad. Tevens uiterste",
      "zomer- en winterbaan van de zon.",
      "",
      "= Dagbanen zon, en hun seizoenevolutie. Een doorsnede van",
      "het hemelgewelf voor een bepaalde breedtegraad,",
      "en van het seizoensverloop van de dagelijkse",
      "zonnebaan...",
      "",
      "= Andere hellingshoek evenaar-ecliptica.",
      "Default=23.5=Aarde. Kies tussen 0 (=geen",
      "seizoenen) en 90 (equiv. Uranus=82)"},
     "Kies >  (SPATIE = END)",
     "     -> Zeker? (SPATIE=END)         "},
    {"English",
     &english_edition,
     {"= Terrestrial Latitudes. This menu shows a section of the earth",
      "and of the circle corresponding to a given",
      "latitude. Also, characteristic orientations",
      "in the celestial vault for an observer on",
      "this latitude circle.",
      "",
      "= Celestial vault and horizon. A 3-D picture of these,",
      "including the positions of the polar axis",
      "and the equator plane, for an observer on a",
      "given latitude. Finally, the sun's extreme",
      "summer and winter trajectories as seen there.",
      "",
      "= Solar paths.   Seasonal movement of daily sun trajectories.",
      "Shown on a section of the celestial vault",
      "for a given latitude. The visible extremes",
      "are shown 3D in the previous menu.",
      "",
      "= Change inclination equator-ecliptica.",
      "Default=23.5=Earth. Choose between 0 (= no",
      "seasons) and 90 (equiv. Uranus=82)"},
     "Choose > (SPACE = END)",
     "     -> Sure ? (SPACE=END)          "},
};

class MenuEdition : public testing::TestWithParam<EditionCase> {
  protected:
    void SetUp() override { m_edition.emplace(*GetParam().edition); }

  private:
    std::optional<EditionScope> m_edition;
};

// Expects `text` at row/column in `colour`.
template <typename Screen>
void expect_text(const Screen& moment, int row, int column, const std::string& text, int colour) {
    EXPECT_EQ(moment.row_text(row, column, static_cast<int>(text.size())), text)
        << "row " << row << " column " << column;
    for (int c = column; c < column + static_cast<int>(text.size()); ++c) {
        EXPECT_EQ(moment.cell(row, c).colour, colour) << "row " << row << " column " << c;
    }
}

template <typename Screen>
void expect_blank(const Screen& moment, int row, int from_column, int to_column) {
    EXPECT_EQ(moment.row_text(row, from_column, to_column - from_column + 1),
              std::string(to_column - from_column + 1, ' '))
        << "row " << row;
}

TEST_P(MenuEdition, ScreenShowsEveryTextInItsPlaceAndColour) {
    const EditionCase& edition = GetParam();
    const MenuRun run = run_menu(2);
    const std::size_t first_phase =
        run.timeline.find([](const GridMoment& m) { return key_column_colour(m) >= 0; });
    ASSERT_LT(first_phase, run.timeline.moments().size());
    const GridMoment& screen = run.timeline.moments()[first_phase];

    expect_blank(screen, 1, 1, 24);
    expect_text(screen, 1, 25, "Solvardo", 11);
    expect_blank(screen, 1, 33, 80);
    for (int row = 2; row <= 4; ++row) {
        expect_blank(screen, row, 1, 80);
    }
    // Rows 5, 11, 17 and 22 open a paragraph: a key label in columns 1-6, the text from column 8.
    const std::map<int, std::string> labels = {
        {5, "   T >"}, {11, "   C >"}, {17, "   S >"}, {22, "   A >"}};
    for (int row = 5; row <= 24; ++row) {
        const std::string& text = edition.description[row - 5];
        const auto label = labels.find(row);
        const int column = label != labels.end() ? 8 : 25;
        if (text.empty()) {
            expect_blank(screen, row, 1, 80);
            continue;
        }
        if (label != labels.end()) {
            expect_text(screen, row, 1, label->second, 11);
            expect_blank(screen, row, 7, 7);
        } else {
            expect_blank(screen, row, 1, 24);
        }
        expect_text(screen, row, column, text, 15);
        expect_blank(screen, row, column + static_cast<int>(text.size()), 80);
    }
    for (int row = 25; row <= 27; ++row) {
        expect_blank(screen, row, 1, 80);
    }
    expect_text(screen, 28, 1, edition.key_prompt, 11);
    expect_blank(screen, 28, 23, 49);
    expect_text(screen, 28, 50, texts().menu.credit, 10);
    expect_blank(screen, 28, 75, 80);
}

TEST(MenuCredit, IsOneLineOf25CharactersTheSameInBothEditions) {
    EXPECT_STREQ(dutch_texts.menu.credit, english_texts.menu.credit);
    const std::string credit = english_texts.menu.credit;
    ASSERT_EQ(credit.size(), 25u);
    EXPECT_NE(credit.front(), ' ');
    EXPECT_NE(credit.back(), ' ');
}

TEST(MenuStartUp, SetsTiltAndPiAfresh) {
    tilt = 7;
    pi = 0;
    run_menu(1);
    EXPECT_EQ(tilt, 23.5f);
    EXPECT_EQ(pi, 4 * std::atan(1.0f));
}

TEST(MenuBlink, PhasesOfTenTicksInLightCyanThenMagentaAfterOneTune) {
    const MenuRun run = run_menu(4);
    const auto changes = blink_changes(run.timeline);
    ASSERT_GE(changes.size(), 6u);
    const std::vector<std::int64_t> tunes = tune_starts(run.result.sounds, menu_tune);
    ASSERT_EQ(tunes.size(), 1u) << "the tune is played once, not at every phase";
    // The whole tune sounds before the first phase.
    EXPECT_GE(changes[0].first - tunes[0], 500000);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].second, i % 2 == 0 ? 11 : 5) << "phase " << i + 1;
        // The first phase starts within a tick; every later one on a tick.
        if (i >= 2) {
            EXPECT_NEAR(static_cast<double>(changes[i].first - changes[i - 1].first), 10 * tick_us,
                        tick_us / 2)
                << "phase " << i;
        }
    }
    // The whole key column blinks together.
    for (const GridMoment& moment : run.timeline.moments()) {
        const int colour = key_column_colour(moment);
        for (const auto& [row, column] : {std::pair{11, 4}, {17, 4}, {22, 4}, {28, 1}, {28, 22}}) {
            if (colour >= 0) {
                EXPECT_EQ(moment.cell(row, column).colour, colour) << "row " << row;
            }
        }
    }
}

TEST(MenuBlink, PhaseSpanningMidnightStillEndsAfterHalfASecond) {
    const MenuRun run = run_menu(4, "", {}, "23:59:58");
    const auto changes = blink_changes(run.timeline);
    ASSERT_GE(changes.size(), 6u) << "blinking stopped at midnight";
    for (std::size_t i = 2; i < changes.size(); ++i) {
        const double phase_us = static_cast<double>(changes[i].first - changes[i - 1].first);
        EXPECT_GE(phase_us, 500000 - tick_us) << "phase " << i;
        EXPECT_LE(phase_us, 500000 + 2 * tick_us) << "phase " << i;
    }
}

// Keys that lead nowhere: no redraw, no tune, and the next phase again in colour 11.
TEST(MenuKeys, OtherKeysKeepTheMenuAndRestartTheBlinkInLightCyan) {
    const std::vector<std::int64_t> phases = undisturbed_phase_starts();
    ASSERT_GE(phases.size(), 5u);
    const std::size_t undisturbed_sounds = run_menu(4).result.sounds.size();
    for (const std::string& key :
         {std::string("x"), std::string("7"), std::string("\r"), std::string("\0H", 2),
          std::string("\0;", 2), std::string("=")}) {
        SCOPED_TRACE(testing::PrintToString(key));
        // Read at the end of phase 1 (colour 11): phase 2 is again 11, so 5 first shows in phase 3.
        const MenuRun run = run_menu(4, "", {press_in_colour(key, 11)});
        const auto changes = blink_changes(run.timeline);
        ASSERT_GE(changes.size(), 3u);
        EXPECT_EQ(changes[0], std::pair(phases[0], 11));
        EXPECT_EQ(changes[1], std::pair(phases[2], 5));
        EXPECT_EQ(changes[2], std::pair(phases[3], 11));
        EXPECT_EQ(tune_starts(run.result.sounds, menu_tune).size(), 1u);
        EXPECT_EQ(run.result.sounds.size(), undisturbed_sounds) << "no other sound either";
    }
}

// Keys that lead each drawing back to the menu, typed at once when the drawing's own screen is up.
// While a drawing still returns at once, that moment never comes.
Presser leave_drawing(std::vector<std::string> keys) {
    return [keys](const Timeline& timeline, std::int64_t) {
        const GridMoment& moment = timeline.moments().back();
        if (moment.row_text(1, 25, 8) == "Solvardo") {
            return false;
        }
        for (const std::string& key : keys) {
            push_key(key);
        }
        return true;
    };
}

// A drawing key is read when its phase ends, however early it was pressed; the screen is cleared
// for the drawing at once, and once the drawing returns the menu is drawn again with its tune.
TEST(MenuKeys, DrawingKeysInEitherCaseOpenTheirDrawingAndRedrawTheMenuAfterIt) {
    const std::vector<std::int64_t> phases = undisturbed_phase_starts();
    ASSERT_GE(phases.size(), 2u);
    const std::vector<std::string> leave_terrestrial = {" ", "x", "x"};
    const std::vector<std::string> leave_celestial = {"5", "0", "\r", "n", "\r",
                                                      " ", "Y", "x",  "x"};
    const std::vector<std::string> leave_solar = {"1", "0", "0", "\r", "x"};
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"t", leave_terrestrial}, {"T", leave_terrestrial}, {"c", leave_celestial},
        {"C", leave_celestial},   {"s", leave_solar},       {"S", leave_solar},
    };
    for (const auto& [key, leave] : cases) {
        SCOPED_TRACE(key);
        const MenuRun run = run_menu(30, "", {press_in_colour(key, 11), leave_drawing(leave)});
        // The drawing (or the menu, when the drawing returns at once) sounds as the phase ends.
        ASSERT_GE(run.result.sounds.size(), 2u);
        expect_at_end_of_phase(run.result.sounds[1].start_us, phases[1]);
        const std::vector<std::int64_t> tunes = tune_starts(run.result.sounds, menu_tune);
        ASSERT_EQ(tunes.size(), 2u);
        EXPECT_EQ(run.result.sounds.back().start_us, tunes[1]) << "the menu tune comes last";
        // After the redraw the blink starts afresh in colour 11 and goes on.
        const auto changes = blink_changes(run.timeline);
        ASSERT_GE(changes.size(), 4u);
        EXPECT_EQ(changes[1].second, 5);
        EXPECT_GT(changes[2].first, tunes[1]);
        EXPECT_EQ(changes[2].second, 11);
        EXPECT_EQ(changes[3].second, 5);
        EXPECT_EQ(run.result.final.row_text(1, 25, 8), "Solvardo");
    }
}

TEST(MenuKeys, TwoKeysTypedQuicklyAreHandledOnePerPhase) {
    const std::vector<std::int64_t> phases = undisturbed_phase_starts();
    ASSERT_GE(phases.size(), 3u);
    // "x" leads nowhere and costs one phase; "a" then opens the tilt setting with its tone.
    const MenuRun run = run_menu(4, "", {[](const Timeline& timeline, std::int64_t) {
                                     if (key_column_colour(timeline.moments().back()) != 11) {
                                         return false;
                                     }
                                     push_key("x");
                                     push_key("a");
                                     return true;
                                 }});
    const std::vector<std::int64_t> tones = tune_starts(run.result.sounds, "o4l12d");
    ASSERT_EQ(tones.size(), 1u);
    expect_at_end_of_phase(tones[0], phases[2]);
}

TEST_P(MenuEdition, SpaceTwiceEndsTheProgram) {
    const EditionCase& edition = GetParam();
    const std::vector<std::int64_t> phases = undisturbed_phase_starts();
    ASSERT_GE(phases.size(), 3u);
    // The first SPACE comes in phase 2, so the labels stay magenta; the second comes once the
    // question is on the screen.
    const MenuRun run = run_menu(10, "{WAIT 1.2} {WAIT 2} ");
    EXPECT_EQ(run.result.end, RunEnd::program_ended);
    EXPECT_EQ(run.result.exit_status, 0);
    EXPECT_EQ(current_text_colour(), 15);
    const std::vector<std::int64_t> exits = tune_starts(run.result.sounds, exit_tune);
    ASSERT_EQ(exits.size(), 1u);
    expect_at_end_of_phase(exits[0], phases[2]);

    const Snapshot& screen = run.result.final;
    expect_text(screen, 28, 1, edition.sure_to_end, 11);
    expect_blank(screen, 28, 37, 49);
    expect_text(screen, 28, 50, texts().menu.credit, 10);
    for (const int row : {5, 11, 17, 22}) {
        EXPECT_EQ(screen.cell(row, 4).colour, 5) << "row " << row;
    }
    expect_text(screen, 1, 25, "Solvardo", 11);
}

TEST_P(MenuEdition, SpaceThenAnotherKeyRedrawsTheMenuWithoutUsingThatKey) {
    const EditionCase& edition = GetParam();
    const MenuRun run = run_menu(5, " {WAIT 2}t");
    EXPECT_EQ(run.result.end, RunEnd::out_of_time);
    const std::size_t asking = run.timeline.find(
        [&](const GridMoment& m) { return m.row_text(28, 1, 36) == edition.sure_to_end; });
    EXPECT_LT(asking, run.timeline.moments().size());
    const std::vector<std::int64_t> exits = tune_starts(run.result.sounds, exit_tune);
    ASSERT_EQ(exits.size(), 1u);
    // Once at start, once for the redraw; "t" used as a menu key would have brought a third.
    const std::vector<std::int64_t> tunes = tune_starts(run.result.sounds, menu_tune);
    ASSERT_EQ(tunes.size(), 2u);
    EXPECT_GT(tunes[1], exits[0]);
    const Snapshot& screen = run.result.final;
    expect_text(screen, 28, 1, edition.key_prompt, screen.cell(5, 4).colour);
    expect_blank(screen, 28, 23, 49);
    expect_text(screen, 5, 8, edition.description[0], 15);
}

// Only the Dutch edition stops on Ctrl+Break, also while the menu blinks.
TEST(MenuBreak, CtrlBreakStopsTheDutchEditionOnly) {
    for (const Edition* chosen : {&dutch_edition, &english_edition}) {
        SCOPED_TRACE(chosen->program_name);
        const EditionScope scope(*chosen);
        RunOptions options = edition_run_options("{WAIT 1}{BREAK}{WAIT 2}");
        const RunResult result = run_headless(run_program, options);
        if (chosen->break_key_stops) {
            EXPECT_EQ(result.end, RunEnd::program_ended);
            EXPECT_NE(result.exit_status, 0);
        } else {
            EXPECT_EQ(result.end, RunEnd::script_done);
            EXPECT_EQ(result.final.row_text(1, 25, 8), "Solvardo");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, MenuEdition, testing::ValuesIn(edition_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
