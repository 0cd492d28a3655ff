// The tilt setting: its prompt in both editions, the accepted range, the dialogue asked again,
// and the value kept for the rest of the run.
#include "services/run_values.h"
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tests/support_timeline.h"
#include "text/edition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Each tune marks one screen: tune_starts looks for these strings in a run's sounds, so the tilt
// tone's count tells how often the dialogue began from its start, and the menu tune's how often
// the menu was drawn.
constexpr const char* tilt_tone = "o4l12d";
constexpr const char* menu_tune = "l21o3c<b>cdl12c";
// The trailing space belongs to the prompt and is compared too. With 41 characters from column 10
// this prompt ends in column 50, so a typed answer starts in column 51, where the tests below look
// for it.
const std::string english_prompt = "-> Inclination equator-ecliptica (0-90)? ";
const std::string dutch_prompt = "-> Hellingshoek evenaar-ecliptica (0-90)? ";

struct TiltRun {
    Timeline timeline;
    RunResult result;
};

// Starts the program, picks the tilt setting with `menu_key` and types `typed`; the run lasts
// five seconds of program time.
TiltRun run_tilt(const std::string& typed, const std::string& menu_key = "a") {
    TiltRun run;
    RunOptions options;
    options.keys = menu_key + typed;
    options.max_us = 5'000'000;
    // The timeline holds the screens recorded at waits; a change made and undone between two waits
    // leaves no moment in it. The lambda refers to the local `run`, so it must not be called after
    // this function returns.
    options.on_wait = [&](std::int64_t now_us) { run.timeline.record(now_us); };
    run.result = run_headless(run_program, options);
    return run;
}

// Compares the prompt's own cells alone, so it still holds with an answer typed behind the prompt
// or with other text elsewhere; expect_fresh_dialogue checks the rest of the screen.
bool shows_prompt_at(const GridMoment& moment, int row, int column, const std::string& prompt) {
    return moment.row_text(row, column, static_cast<int>(prompt.size())) == prompt;
}

// The prompt stands alone at row 10, column 10, in colour 11, on an otherwise empty screen.
void expect_fresh_dialogue(const GridMoment& moment, const std::string& prompt) {
    for (int row = 1; row <= 30; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // Rows and columns count from 1. The English prompt covers columns 10 to 50, which
            // `column - 10` turns into indexes 0 to 40 of the string.
            const bool in_prompt =
                row == 10 && column >= 10 && column < 10 + static_cast<int>(prompt.size());
            const TextCell& cell = moment.cell(row, column);
            if (in_prompt) {
                EXPECT_EQ(cell.character, static_cast<unsigned char>(prompt[column - 10]));
                EXPECT_EQ(cell.colour, 11) << "column " << column;
            } else {
                EXPECT_EQ(cell.character, ' ') << "row " << row << " column " << column;
            }
        }
    }
}

struct EditionPrompt {
    const char* name;
    const Edition* edition;
    std::string prompt;

    // GoogleTest finds this by argument-dependent lookup and shows the edition's name in place of
    // the raw bytes of the struct.
    friend void PrintTo(const EditionPrompt& edition, std::ostream* out) { *out << edition.name; }
};

class TiltEdition : public testing::TestWithParam<EditionPrompt> {
  protected:
    void SetUp() override { m_edition.emplace(*GetParam().edition); }

  private:
    // Filled in SetUp and destroyed with the fixture, so the edition stays chosen for the whole
    // test body, run_tilt included.
    std::optional<EditionScope> m_edition;
};

TEST_P(TiltEdition, DialogueStartsOnAClearedScreenWithTheToneAndThePrompt) {
    const std::string& prompt = GetParam().prompt;
    const TiltRun run = run_tilt("");
    // Inside the tone the screen is already cleared; the prompt follows the tone.
    const std::size_t prompt_shown =
        run.timeline.find([&](const GridMoment& m) { return shows_prompt_at(m, 10, 10, prompt); });
    ASSERT_LT(prompt_shown, run.timeline.moments().size());
    // Index 0 would make `prompt_shown - 1` wrap round to a huge unsigned number, so the test has
    // to stop here, before the moment ahead of the prompt is read.
    ASSERT_GT(prompt_shown, 0u);
    EXPECT_TRUE(run.timeline.moments()[prompt_shown - 1].blank());
    expect_fresh_dialogue(run.timeline.moments()[prompt_shown], prompt);
    const std::vector<std::int64_t> tones = tune_starts(run.result.sounds, tilt_tone);
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_LT(tones[0], run.timeline.moments()[prompt_shown].time_us);
}

INSTANTIATE_TEST_SUITE_P(Editions, TiltEdition,
                         testing::Values(EditionPrompt{"Dutch", &dutch_edition, dutch_prompt},
                                         EditionPrompt{"English", &english_edition,
                                                       english_prompt}),
                         [](const auto& info) { return std::string(info.param.name); });

class Tilt : public testing::Test {
  private:
    // Built with the fixture, before the test body runs, so the runs below show the English
    // prompt.
    EditionScope m_edition{english_edition};
};

TEST_F(Tilt, ValuesFrom0To90AreTakenAsTypedAndTheMenuComesBack) {
    // Both bounds are accepted, and so is the menu key in either case. Enter alone gives 0, not
    // the 23.5 the menu names as its default. The comparison is exact: 23.4 has no exact binary
    // form, so the kept value must equal the float 23.4f.
    const struct {
        std::string menu_key;
        std::string typed;
        float tilt;
    } cases[] = {
        {"a", "0", 0.0f},     {"A", "90", 90.0f}, {"a", "", 0.0f},
        {"a", "23.4", 23.4f}, {"A", "82", 82.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu_key + " " + c.typed);
        const TiltRun run = run_tilt(c.typed + "{ENTER}", c.menu_key);
        EXPECT_EQ(tilt, c.tilt);
        EXPECT_EQ(tune_starts(run.result.sounds, tilt_tone).size(), 1u);
        // The menu is drawn again with its tune; its text still names the Earth's value.
        const std::vector<std::int64_t> menu = tune_starts(run.result.sounds, menu_tune);
        // Once when the program starts and once when the accepted value leads back to the menu.
        ASSERT_EQ(menu.size(), 2u);
        EXPECT_EQ(run.result.final.row_text(23, 25, 19), "Default=23.5=Earth.");
        EXPECT_EQ(run.result.final.row_text(1, 25, 8), "Solvardo");
    }
}

TEST_F(Tilt, ValuesOutsideTheRangeAskAgainFromAClearedScreen) {
    // Half a degree beyond each bound: a check made after cutting the value to a whole number
    // would see 0 and 90 and wrongly accept both.
    for (const std::string rejected : {"-0.5", "90.5"}) {
        SCOPED_TRACE(rejected);
        // The pause holds 45 back, so that the second prompt stands unanswered for a moment that
        // expect_fresh_dialogue can check.
        const TiltRun run = run_tilt(rejected + "{ENTER}{WAIT 1}45{ENTER}");
        EXPECT_EQ(tilt, 45.0f);
        EXPECT_EQ(tune_starts(run.result.sounds, tilt_tone).size(), 2u);
        // The typed value, then a cleared screen, then the prompt alone again.
        const auto& moments = run.timeline.moments();
        const std::size_t typed = run.timeline.find([&](const GridMoment& m) {
            return m.row_text(10, 51, static_cast<int>(rejected.size())) == rejected;
        });
        // Each search starts from the index the one before it found, which ties the three screens
        // to this order. Searched from the beginning, the prompt would match the dialogue's first
        // opening.
        const std::size_t cleared = run.timeline.find(&GridMoment::blank, typed);
        const std::size_t asked_again = run.timeline.find(
            [&](const GridMoment& m) { return shows_prompt_at(m, 10, 10, english_prompt); },
            cleared);
        ASSERT_LT(asked_again, moments.size());
        expect_fresh_dialogue(moments[asked_again], english_prompt);
    }
}

TEST_F(Tilt, OutOfRangeAfterRedoFromStartStillRestartsTheDialogue) {
    // Three answers take three paths: "abc" is no number and is asked again below, 100 is a number
    // out of range and restarts the dialogue, and 12 is accepted.
    const TiltRun run = run_tilt("abc{ENTER}{WAIT 1}100{ENTER}{WAIT 1}12{ENTER}");
    const auto& moments = run.timeline.moments();
    const std::size_t redo = run.timeline.find(
        [](const GridMoment& m) { return m.row_text(11, 1, 15) == "Redo from start"; });
    ASSERT_LT(redo, moments.size());
    // The prompt again at column 1 of the row below, in colour 11, on the same screen.
    const std::size_t asked_below = run.timeline.find(
        [](const GridMoment& m) { return shows_prompt_at(m, 12, 1, english_prompt); }, redo);
    ASSERT_LT(asked_below, moments.size());
    EXPECT_EQ(moments[asked_below].cell(12, 1).colour, 11);
    // The first prompt and its answer are still in row 10, which shows that this second question
    // came without clearing the screen.
    EXPECT_TRUE(shows_prompt_at(moments[asked_below], 10, 10, english_prompt));
    EXPECT_EQ(moments[asked_below].row_text(10, 51, 3), "abc");
    // 100 clears the screen and asks from row 10 again, with the tone.
    const std::size_t cleared = run.timeline.find(&GridMoment::blank, asked_below);
    const std::size_t asked_again = run.timeline.find(
        [](const GridMoment& m) { return shows_prompt_at(m, 10, 10, english_prompt); }, cleared);
    ASSERT_LT(asked_again, moments.size());
    expect_fresh_dialogue(moments[asked_again], english_prompt);
    // Three prompts but two tones: one at the first opening and one after 100. Asking again below
    // "Redo from start" plays none.
    EXPECT_EQ(tune_starts(run.result.sounds, tilt_tone).size(), 2u);
    EXPECT_EQ(tilt, 12.0f);
}

} // namespace
