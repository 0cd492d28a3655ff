// The terrestrial latitudes view, driven through the headless backend: the figure at its start
// latitude, erasing and redrawing, the limits of alfa and the increment, the exit and the texts of
// both editions.
#include "platform/headless/headless.h"
#include "services/run_values.h"
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tests/support_timeline.h"
#include "text/edition.h"
#include "views/views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// exit_tune begins with all the notes of entry_tune, so the tests look for each of them
// separately: a fresh view must have started the first once and the second not at all.
constexpr const char* entry_tune = "l12o4d";
constexpr const char* exit_tune = "l12o4dp12d";
constexpr const char* menu_tune = "l21o3c<b>cdl12c";

// Types the keys, then lets a second pass so that the view has done all they ask.
RunResult run_view(const std::string& keys) {
    // The script runs out while the view still waits for a key, so a normal run ends with
    // RunEnd::script_done and the final snapshot shows the screen after the last key typed.
    return run_headless(terrestrial_latitudes_view, edition_run_options(keys + "{WAIT 1}"));
}

std::string repeated(const std::string& keys, int times) {
    // A count of zero or less gives an empty script, which leaves the view at its start latitude.
    std::string script;
    for (int i = 0; i < times; ++i) {
        script += keys;
    }
    return script;
}

// The shown values: "alfa = " and its value at row 14, the increment at row 16.
std::string alfa_text(const Snapshot& shot) {
    // The 19 columns are 7 for "alfa = ", 6 for the signed value, 2 for a blank and the sign \xF8,
    // and 4 trailing blanks. Reading the blanks too catches remains of a longer text.
    return shot.row_text(14, 60, 19);
}
std::string increment_text(const Snapshot& shot) {
    // Two columns more than for alfa: 10 for "increment=", 5 for the value without a sign, 2 for a
    // blank and \xF8, and 4 trailing blanks.
    return shot.row_text(16, 60, 21);
}

// Compares the pixels as a whole and the text cell by cell, so a failure names the cells that
// differ. Rows and columns count from 1. Only the character and its colour matter; whether a cell
// was ever printed is not compared.
void expect_same_screen(const Snapshot& expected, const Snapshot& actual) {
    EXPECT_TRUE(expected.pixels == actual.pixels) << "the pictures differ";
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= text_columns; ++column) {
            const TextCell& want = expected.cell(row, column);
            const TextCell& got = actual.cell(row, column);
            EXPECT_TRUE(want.character == got.character && want.colour == got.colour)
                << "text differs at row " << row << " column " << column;
        }
    }
}

class TerrestrialLatitudes : public testing::Test {
  protected:
    // Googletest builds a new fixture for each test, so every test starts in the English edition
    // whatever edition an earlier one selected.
    EditionScope m_edition{english_edition};
};

// One expected pixel; the text in what is shown when it fails, since bare coordinates would say
// little.
struct PixelCase {
    const char* what;
    int x;
    int y;
    int colour;
};

TEST_F(TerrestrialLatitudes, StartFigureAtFiftyThree) {
    const RunResult run = run_view("");
    // Stops here if the view ended in another way, because the final picture would then not be the
    // figure that the pixels below describe.
    ASSERT_EQ(run.end, RunEnd::script_done);
    const Snapshot& shot = run.final;
    // The points follow from a centre at (280, 220) and an Earth radius of 150, with y growing
    // downwards. At 53 degrees P lies 150 * cos 53 = 90 to the right and 150 * sin 53 = 120 up, so
    // at (370, 100), and Q mirrors it at x = 190. The lines at the observers are 30 long: the
    // north line ends at y = 70, the zenith point lies at radius 180, (388, 76), and the horizon
    // line ends 24 across and 18 down from P, at (394, 118).
    const std::vector<PixelCase> cases = {
        {"P, where the north line starts", 370, 100, 9},
        {"Q, where the north line starts", 190, 100, 9},
        {"right north line end", 370, 70, 9},
        {"left north line end", 190, 70, 9},
        {"right zenith point", 388, 76, 15},
        {"left zenith point", 172, 76, 15},
        {"right zenith line just inside the horizon sphere", 387, 77, 13},
        {"left zenith line just inside the horizon sphere", 173, 77, 13},
        {"right horizon line, lower end", 394, 118, 15},
        {"right horizon line, upper end", 346, 82, 15},
        {"left horizon line, lower end", 166, 118, 15},
        {"left horizon line, upper end", 214, 82, 15},
        {"latitude circle between the observers", 280, 100, 7},
        {"radius in the equatorial plane", 350, 220, 11},
        {"equatorial plane beyond the surface, right", 460, 220, 14},
        {"equatorial plane beyond the surface, left", 100, 220, 14},
        {"axis beyond the North Pole", 280, 40, 9},
        {"axis beyond the South Pole", 280, 400, 10},
        {"Earth circle, bottom", 280, 370, 10},
        {"Earth circle, lower left", 174, 326, 3},
        {"parallel to the equator, right", 400, 100, 14},
        {"parallel to the equator, left", 160, 100, 14},
        {"no south line below P", 370, 115, 0},
    };
    for (const PixelCase& pixel : cases) {
        EXPECT_EQ(shot.pixel(pixel.x, pixel.y), pixel.colour) << pixel.what;
    }
    EXPECT_EQ(alfa_text(shot), "alfa = +53.00 \xF8    ");
    EXPECT_EQ(increment_text(shot), "increment= 1.00 \xF8    ");
    EXPECT_EQ(shot.cell(14, 60).colour, 11);
    EXPECT_EQ(shot.cell(16, 60).colour, 3);
    EXPECT_EQ(shot.cell(28, 1).colour, 11);
    EXPECT_EQ(tune_starts(run.sounds, entry_tune).size(), 1u);
    EXPECT_TRUE(tune_starts(run.sounds, exit_tune).empty());
}

// Whatever "+" and "-" did before, the picture is the one of its alfa and texts alone.
TEST_F(TerrestrialLatitudes, ErasingAndRedrawingLeaveNoTrace) {
    // Both key scripts must end at the same alfa and the same increment, because the texts are
    // compared along with the picture.
    struct Route {
        const char* what;
        std::string keys;
        std::string same_as;
    };
    // Each route ends with a step or is empty: after "*" or "/" the increment stands in another
    // colour until the next figure, and the screens would differ. In the last pair, the second
    // script goes from -11 down by 8, 4, 2 and 1 to -26 with the increment back at 1, as the first
    // one has it.
    const std::vector<Route> routes = {
        {"up and back", "+-", ""},
        // 50 by way of 52 and 51, or by way of -11, 21, 37, 45 and 49.
        {"down to 50 in two ways", "---", "******-/+/+/+/+//+"},
        // 53 + 64 is drawn as 90; 26 is reached in steps of 64 or in steps of 1.
        {"through the upper limit", "******+-//////+-", repeated("-", 27)},
        {"from the equator", repeated("-", 53) + "+", repeated("-", 52)},
        // 53 - 128 is drawn as -90; -26 is reached from there or from above.
        {"through the lower limit", "******---+//////+-", "******-///-/-/-/-"},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        expect_same_screen(run_view(route.same_as).final, run_view(route.keys).final);
    }
}

// The picture is presented only while the program waits, so it must never wait between erasing
// a figure and drawing the next one.
TEST_F(TerrestrialLatitudes, WaitsOnlyWithAWholeFigureOnTheScreen) {
    const std::string keys = "+++-";
    // The allowed pictures: the legend alone, then the figure after none, one, two, three and all
    // four of the keys.
    std::vector<std::vector<std::uint8_t>> complete = {
        run_view("{SHOT legend}").shots.at("legend").pixels};
    for (std::size_t typed = 0; typed <= keys.size(); ++typed) {
        complete.push_back(run_view(keys.substr(0, typed)).final.pixels);
    }
    std::vector<std::vector<std::uint8_t>> presented;
    RunOptions options = edition_run_options(keys + "{WAIT 1}");
    options.max_us = 3'000'000;
    // Runs at each wait and keeps a picture only when it differs from the one before, so presented
    // holds the changes in order and not one copy per wait.
    options.on_wait = [&](std::int64_t) {
        const std::vector<std::uint8_t> now = capture_snapshot().pixels;
        if (presented.empty() || presented.back() != now) {
            presented.push_back(now);
        }
    };
    run_headless(terrestrial_latitudes_view, options);
    // Must come first: back() needs a picture in the list, and with an empty list the loop below
    // would pass without checking anything.
    ASSERT_GE(presented.size(), 3u) << "the legend and figures of several steps";
    EXPECT_EQ(presented.back(), complete.back());
    // Only membership is asked for. Neither the order nor the number of pictures is checked, so a
    // wait need not fall on every figure.
    for (std::size_t i = 0; i < presented.size(); ++i) {
        EXPECT_NE(std::find(complete.begin(), complete.end(), presented[i]), complete.end())
            << "picture " << i << " at a wait is not a whole figure";
    }
}

TEST_F(TerrestrialLatitudes, AlfaStopsAtItsLimits) {
    struct LimitCase {
        const char* keys;
        const char* same_screen_as; // nullptr: only the value is checked
        const char* alfa_shown;
    };
    // Six times "*" makes the increment 64. From 53 one "+" would give 117 and is held at 90, and
    // a further one changes nothing. The second case shows that 90 itself is kept: the step back
    // gives 90 - 64 = 26, whereas 117 - 64 would give 53 again. Downwards the values are -11, -75,
    // -90 and -90.
    const std::vector<LimitCase> cases = {
        {"******++", "******+", "alfa = +90.00 \xF8    "},
        {"******+-", nullptr, "alfa = +26.00 \xF8    "},
        {"******----", "******---", "alfa = -90.00 \xF8    "},
    };
    for (const LimitCase& limit : cases) {
        SCOPED_TRACE(limit.keys);
        const RunResult run = run_view(limit.keys);
        EXPECT_EQ(alfa_text(run.final), limit.alfa_shown);
        if (limit.same_screen_as != nullptr) {
            expect_same_screen(run_view(limit.same_screen_as).final, run.final);
        }
    }
}

// The increment stops at 64 and at 1/64; the step that follows shows which one it kept.
TEST_F(TerrestrialLatitudes, IncrementStopsAtItsLimits) {
    struct IncrementCase {
        const char* keys;
        const char* increment_shown;
        const char* alfa_after_step;
    };
    // The steps tell a kept limit from one passed. After seven "*" an increment of 128 would lead
    // to -75, while 64 gives -11. After seven "/" the increment is 1/64 = 0.015625, shown as 0.02,
    // and 53 less that is 52.98; 1/128 would give 52.99. In the last case two steps of 1/64 make
    // 52.96875, shown as 52.97.
    const std::vector<IncrementCase> cases = {
        {"*", "increment= 2.00 \xF8    ", "alfa = +51.00 \xF8    "},
        {"//", "increment= 0.25 \xF8    ", "alfa = +52.75 \xF8    "},
        {"*******", "increment=64.00 \xF8    ", "alfa = -11.00 \xF8    "},
        {"///////", "increment= 0.02 \xF8    ", "alfa = +52.98 \xF8    "},
        // At a limit the value is printed again, over the one that the figure showed in colour 3.
        {"******-*", "increment=64.00 \xF8    ", "alfa = -75.00 \xF8    "},
        {"//////-/", "increment= 0.02 \xF8    ", "alfa = +52.97 \xF8    "},
    };
    for (const IncrementCase& increment : cases) {
        SCOPED_TRACE(increment.keys);
        const RunResult changed = run_view(increment.keys);
        EXPECT_EQ(increment_text(changed.final), increment.increment_shown);
        // A new increment is printed at once in colour 15, without a new figure; only the next
        // step prints it in colour 3.
        EXPECT_EQ(changed.final.cell(16, 60).colour, 15) << "shown in the colour of the moment";
        // A fresh run from the start latitude with one step more, since a finished run cannot be
        // continued.
        const RunResult stepped = run_view(std::string(increment.keys) + "-");
        EXPECT_EQ(alfa_text(stepped.final), increment.alfa_after_step);
        EXPECT_EQ(stepped.final.cell(16, 60).colour, 3) << "shown again at the next figure";
    }
}

TEST_F(TerrestrialLatitudes, EquatorAndPoles) {
    struct FigureCase {
        const char* what;
        std::string keys;
        std::vector<PixelCase> pixels;
    };
    // At alfa 0 P and Q lie on the equator at x = 280 + 150 and 280 - 150, and at the poles both
    // fall together at y = 70 or y = 370. Lines then cover each other, so the colours also fix the
    // drawing order: the one drawn last shows. The arc points lie 30 * cos 45 = 21 from the
    // observer both ways, such as (451, 199) beside (430, 220).
    const std::vector<FigureCase> cases = {
        {"alfa 0",
         repeated("-", 53),
         {
             {"P, last touched by its south line", 430, 220, 10},
             {"Q, last touched by its south line", 130, 220, 10},
             {"right horizon line and north line, top", 430, 190, 9},
             {"right horizon line and south line, bottom", 430, 250, 10},
             {"left horizon line and north line, top", 130, 190, 9},
             {"left horizon line and south line, bottom", 130, 250, 10},
             {"right arc, outer half", 451, 199, 15},
             {"right arc, not the inner half", 409, 199, 0},
             {"left arc, outer half", 109, 241, 15},
             {"left arc, not the inner half", 151, 241, 0},
             {"zenith line on the right equatorial plane line", 445, 220, 14},
             {"the latitude circle, no horizon line across it", 415, 220, 7},
         }},
        // Just off the equator only the pole above the horizon is shown.
        {"alfa +0.25",
         repeated("-", 52) + "//---",
         {
             {"right horizon line, no south line over it", 430, 235, 15},
             {"right north line", 430, 205, 9},
         }},
        {"alfa -0.25",
         repeated("-", 53) + "//-",
         {
             {"right horizon line, no north line over it", 430, 205, 15},
             {"right south line", 430, 235, 10},
         }},
        {"alfa +90",
         "******+",
         {
             {"the observers at the North Pole", 280, 70, 9},
             {"north line", 280, 55, 9},
             {"horizon line", 260, 70, 14},
             {"arc, upper half right", 301, 49, 15},
             {"arc, upper half left", 259, 49, 15},
             {"arc, not the lower half", 301, 91, 0},
             {"the radius, no south line over it", 280, 85, 11},
         }},
        {"alfa -90",
         "******---",
         {
             {"the observers at the South Pole", 280, 370, 10},
             {"south line", 280, 385, 10},
             {"arc, lower half right", 301, 391, 15},
             {"arc, lower half left", 259, 391, 15},
             {"arc, not the upper half", 259, 349, 0},
             {"the radius, no north line over it", 280, 355, 11},
         }},
    };
    for (const FigureCase& figure : cases) {
        SCOPED_TRACE(figure.what);
        const RunResult run = run_view(figure.keys);
        ASSERT_EQ(run.end, RunEnd::script_done);
        for (const PixelCase& pixel : figure.pixels) {
            EXPECT_EQ(run.final.pixel(pixel.x, pixel.y), pixel.colour) << pixel.what;
        }
    }
}

TEST_F(TerrestrialLatitudes, OtherKeysDoNothing) {
    const RunResult run = run_view("=xA{ENTER}{F1}{ESC}");
    expect_same_screen(run_view("").final, run.final);
    // ESC is among the keys, so this also checks that it does not leave the view as SPACE does.
    EXPECT_EQ(run.end, RunEnd::script_done) << "still waiting for a key";
}

TEST_F(TerrestrialLatitudes, StoresPiAgain) {
    // Spoils the shared value first, so that the test passes only if the view sets pi itself, and
    // does so before it computes the figure. The comparison below is exact, without a tolerance.
    pi = 0;
    const RunResult run = run_view("");
    EXPECT_EQ(pi, 4 * atanf(1));
    EXPECT_EQ(run.final.pixel(370, 100), 9);
}

// SPACE plays the exit tune and shows the exit message; the first key blanks it, the second
// returns with the figure still on the screen.
TEST_F(TerrestrialLatitudes, LeavesAfterSpaceAndTwoKeys) {
    // Set only when the view returns by itself, which a run that merely used up its script would
    // not do.
    bool returned = false;
    const RunResult run = run_headless(
        [&] {
            terrestrial_latitudes_view();
            returned = true;
        },
        edition_run_options("{SPACE}{WAIT 1}{SHOT message}x{SHOT blanked}y"));
    EXPECT_TRUE(returned);
    EXPECT_EQ(run.end, RunEnd::program_ended);
    EXPECT_EQ(tune_starts(run.sounds, exit_tune).size(), 1u);

    const Snapshot& message = run.shots.at("message");
    // The message is filled up with blanks to 78 columns, which covers the whole prompt of 67
    // columns that stood in the row.
    std::string padded_message = "     ->   Press twice a key...";
    padded_message.resize(78, ' ');
    EXPECT_EQ(message.row_text(28, 1, 78), padded_message);
    for (int column = 1; column <= 78; ++column) {
        EXPECT_EQ(message.cell(28, column).colour, 11) << "column " << column;
    }

    // Taken between the two keys. The 47 blanks in colour 15 cover the text of the message;
    // columns 48 to 78 already held its own trailing blanks in colour 11, so the whole row reads
    // as empty.
    const Snapshot& blanked = run.shots.at("blanked");
    EXPECT_EQ(blanked.row_text(28), std::string(80, ' '));
    EXPECT_EQ(blanked.cell(28, 47).colour, 15);
    EXPECT_EQ(blanked.cell(28, 48).colour, 11) << "47 blanks, the rest of the message stays";
    EXPECT_EQ(run.final.pixel(370, 100), 9) << "the figure stays";
    EXPECT_EQ(run.final.row_text(14, 60, 13), "alfa = +53.00");
}

TEST_F(TerrestrialLatitudes, ReturnsToTheMenuWhichRedrawsItself) {
    // Starts from the menu, where T opens the view; SPACE and the two keys x and y lead back to
    // it.
    RunOptions options = edition_run_options("T{WAIT 2}{SHOT figure}{SPACE}{WAIT 1}xy{WAIT 3}");
    const RunResult run = run_headless(run_program, options);
    EXPECT_EQ(run.shots.at("figure").pixel(370, 100), 9);
    // Once at the start of the program and once on the return from the view.
    EXPECT_EQ(tune_starts(run.sounds, menu_tune).size(), 2u);
    EXPECT_EQ(run.final.row_text(1, 25, 8), "Solvardo");
    // The menu draws in none of the figure's colours 3, 7, 9, 13 and 14.
    for (const int figure_colour : {3, 7, 9, 13, 14}) {
        EXPECT_EQ(std::count(run.final.pixels.begin(), run.final.pixels.end(), figure_colour), 0)
            << "colour " << figure_colour << " left on the menu";
    }
}

struct EditionTexts {
    // A reference, so the edition must outlive the case.
    const Edition& edition;
    std::vector<const char*> legend; // rows 4, 14, 24 at column 3, rows 4-10 at column 60
    const char* prompt;
    const char* exit_message;
};

TEST_F(TerrestrialLatitudes, TextsOfBothEditions) {
    const std::vector<EditionTexts> cases = {
        {english_edition,
         {"North Pole", "Equator", "South Pole", "Earth", "Horizon sphere", "Zenith",
          "Latitude circle"},
         "     ->   Modify alfa with + or -, increment with * or /, END=SPACE",
         "     ->   Press twice a key..."},
        {dutch_edition,
         {"Noordpool", "Evenaar", "Zuidpool", "Aarde", "Horizonsfeer", "Zenit", "Breedtecirkel"},
         "     ->   Verander alfa met + of -, increment met * of /, END=SPACE",
         "     ->   Druk tweemaal een toets..."},
    };
    struct Place {
        int row;
        int column;
        int colour;
    };
    // In the order of the legend texts, because the loop takes the text and its place by the same
    // index: a label added to one needs its entry in the other. The colours are those of the parts
    // in the figure, such as 9 for the North Pole and 14 for the equator.
    const Place places[] = {{4, 3, 9},   {14, 3, 14}, {24, 3, 10}, {4, 60, 3},
                            {6, 60, 15}, {8, 60, 13}, {10, 60, 7}};
    for (const EditionTexts& texts : cases) {
        SCOPED_TRACE(texts.edition.program_name);
        // Replaces the fixture's edition for one pass of the loop and must exist before the view
        // runs.
        const EditionScope scope(texts.edition);
        // The shot holds the figure with its prompt; after SPACE the final snapshot holds the exit
        // message, as no key follows to blank it.
        const RunResult run = run_view("{WAIT 1}{SHOT figure}{SPACE}");
        const Snapshot& figure = run.shots.at("figure");
        for (std::size_t i = 0; i < texts.legend.size(); ++i) {
            const Place& place = places[i];
            const std::string label = texts.legend[i];
            const int length = static_cast<int>(label.size());
            EXPECT_EQ(figure.row_text(place.row, place.column, length), label);
            EXPECT_EQ(figure.cell(place.row, place.column).colour, place.colour) << label;
            EXPECT_EQ(figure.cell(place.row, place.column + length - 1).colour, place.colour)
                << label;
            // The cell after the label must be untouched, which catches a text that is too long or
            // has blanks behind it. "Equator" at column 3 ends at column 9, so column 10 is looked
            // at.
            EXPECT_FALSE(figure.cell(place.row, place.column + length).printed) << label;
        }
        EXPECT_EQ(figure.row_text(28, 1, 67), texts.prompt);
        // Both prompts are exactly 67 columns long, although their words differ in length.
        EXPECT_FALSE(figure.cell(28, 68).printed);
        std::string padded_message = texts.exit_message;
        padded_message.resize(78, ' ');
        EXPECT_EQ(run.final.row_text(28, 1, 78), padded_message);
        EXPECT_FALSE(run.final.cell(28, 79).printed);
        // The values read the same in both editions, and the exit message leaves them in place.
        EXPECT_EQ(run.final.row_text(14, 60, 19), "alfa = +53.00 \xF8    ");
        EXPECT_EQ(run.final.row_text(16, 60, 21), "increment= 1.00 \xF8    ");
    }
}

} // namespace
