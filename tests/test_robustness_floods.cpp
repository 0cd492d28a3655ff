// Ten thousand keys at once, in the menu, in each view and in a line input: the keyboard queue
// keeps what fits and drops the rest, the program goes on as if only the kept keys had been typed,
// and the flood costs no memory beyond the queue.
#include "services/run_values.h"
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tests/support_heap.h"
#include "tests/support_timeline.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int flood_size = 10'000;
// The queue's own nodes; far below what ten thousand kept keys would take.
constexpr std::size_t queue_bytes = 4096;

struct Flood {
    std::string key;           // typed flood_size times at once
    std::function<bool()> due; // true at the first wait where the flood is to come
    bool done = false;
    int accepted = 0;
    std::size_t heap_growth = 0;
};

std::string grid_text(int row, int column, std::size_t length) {
    std::string text;
    for (int c = column; c < column + static_cast<int>(length) && c <= text_columns; ++c) {
        text += static_cast<char>(text_cell(row, c).character);
    }
    return text;
}

bool shows(int row, int column, const std::string& text) {
    return grid_text(row, column, text.size()) == text;
}

// The whole program with the script's keys and, at the first wait where it is due, the flood.
RunResult run_with_flood(const std::string& keys, Flood& flood) {
    RunOptions options = edition_run_options(keys);
    options.max_us = std::int64_t{3600} * 1'000'000;
    options.on_wait = [&flood](std::int64_t) {
        if (flood.done || !flood.due()) {
            return;
        }
        flood.done = true;
        const std::size_t before = heap_bytes_in_use();
        for (int i = 0; i < flood_size; ++i) {
            flood.accepted += push_key(flood.key) ? 1 : 0;
        }
        const std::size_t after = heap_bytes_in_use();
        flood.heap_growth = after > before ? after - before : 0;
    };
    return run_headless(run_program, options);
}

void expect_flood_kept_the_queue(const Flood& flood, const RunResult& run) {
    ASSERT_TRUE(flood.done) << "the flood never came";
    EXPECT_EQ(flood.accepted, key_queue_capacity);
    EXPECT_LT(flood.heap_growth, queue_bytes);
    EXPECT_EQ(run.end, RunEnd::program_ended);
    EXPECT_EQ(run.exit_status, 0);
}

TEST(KeyFlood, InTheMenuCostsOnePhaseAKeptKeyAndTheNextKeyStillWorks) {
    Flood flood{"x", [] { return shows(28, 1, texts().menu.key_prompt); }};
    const RunResult run = run_with_flood("{WAIT 1}T{SHOT view}{SPACE}ab{SPACE}{SPACE}", flood);
    expect_flood_kept_the_queue(flood, run);
    EXPECT_EQ(run.shots.at("view").row_text(4, 3, 10), texts().terrestrial.north_pole);
    // The kept keys led nowhere: no redraw, no tune, one blink phase each; then T at the end of
    // the phase after them, the sixteenth.
    const std::vector<std::int64_t> menu_tunes = tune_starts(run.sounds, "l21o3c<b>cdl12c");
    ASSERT_EQ(menu_tunes.size(), 2u);
    const std::int64_t phase_us = 549'254;
    const std::int64_t first_phase_us = menu_tunes[0] + 548'000;
    EXPECT_NEAR(run.sounds[1].start_us - first_phase_us, 16 * phase_us, phase_us / 2);
}

TEST(KeyFlood, InTheTerrestrialViewAppliesTheFifteenKeptSteps) {
    Flood flood{"+", [] { return shows(28, 1, texts().terrestrial.prompt); }};
    const RunResult run = run_with_flood("T{WAIT 2}{SHOT view}{SPACE}ab{SPACE}{SPACE}", flood);
    expect_flood_kept_the_queue(flood, run);
    EXPECT_EQ(run.shots.at("view").row_text(14, 60, 13), "alfa = +68.00");
}

TEST(KeyFlood, DuringTheCelestialStagesEveryStageIsStillDrawnAsWithoutIt) {
    const std::string keys = "C50{ENTER}y{ENTER}{WAIT 60}{SHOT closing}ab{SPACE}{SPACE}";
    Flood flood{"x", [] { return shows(28, 1, texts().celestial.stage_line); }};
    const RunResult run = run_with_flood(keys, flood);
    expect_flood_kept_the_queue(flood, run);

    const RunResult calm = run_headless(run_program, edition_run_options(keys));
    EXPECT_EQ(run.shots.at("closing").pixels, calm.shots.at("closing").pixels);
}

TEST(KeyFlood, StopsTheSolarSweepAndTheKeptKeysBecomeTheNextLine) {
    const std::string latitude = std::string(texts().solar.latitude_template, 19) + "+50.00";
    Flood flood{"x",
                [&] { return shows(27, 41, texts().solar.key_hint) && shows(24, 45, latitude); }};
    const RunResult run =
        run_with_flood("S50{ENTER}{WAIT 5}{ENTER}{SHOT redo}100{ENTER}k{SPACE}{SPACE}", flood);
    expect_flood_kept_the_queue(flood, run);
    const Snapshot& redo = run.shots.at("redo");
    // The key that stopped the sweep was dropped; the other fourteen were typed into the line.
    EXPECT_EQ(redo.row_text(25, 41 + 22 + 2, 15), std::string(14, 'x') + " ");
    EXPECT_EQ(redo.row_text(26, 1, 15), "Redo from start");
}

TEST(KeyFlood, OfDigitsAndBackspacesInALineInputLeavesWhatWasTypedAfter) {
    const GlobalsScope globals; // the dialogue sets the tilt
    Flood digits{"9", [] { return shows(10, 10, texts().tilt.prompt); }};
    Flood backspaces{"\b", [&digits] { return digits.done && key_queue_empty(); }};
    RunOptions options = edition_run_options("{WAIT 1}45{ENTER}");
    options.on_wait = [&](std::int64_t) {
        for (Flood* flood : {&digits, &backspaces}) {
            if (!flood->done && flood->due()) {
                flood->done = true;
                for (int i = 0; i < flood_size; ++i) {
                    flood->accepted += push_key(flood->key) ? 1 : 0;
                }
            }
        }
    };
    const RunResult run = run_headless(
        [] {
            ask_tilt();
            EXPECT_EQ(tilt, 45.0f);
        },
        options);
    EXPECT_TRUE(backspaces.done);
    EXPECT_EQ(digits.accepted, key_queue_capacity);
    EXPECT_EQ(backspaces.accepted, key_queue_capacity);
    EXPECT_EQ(run.end, RunEnd::program_ended);
}

} // namespace
