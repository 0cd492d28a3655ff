// The celestial vault view's prompts, captions and result line in both editions.
#include "tests/celestial_vault_support.h"
#include "tests/support_edition.h"

#include "services/run_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace celestial_test;

// One edition's expected screen texts, as literals. The cues in the test wait for what text()
// returns, while the checks compare with these strings, so a wording changed in the edition is
// still reached in the run and then fails its comparison. Leading blanks count, because they set
// the column where a text starts.
struct EditionTexts {
    const Edition* edition;
    std::string latitude_prompt;
    std::string observer_caption;
    std::string vault_question;
    std::string vault_caption;
    std::string stage_line;
    std::string confirmation_prompt;
    std::string closing_prompt;
    std::string result_line; // for latitude 50
};

// Fills with blanks on the right, so trailing blanks in an expected text make no difference. A
// text longer than width is cut to it.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// What row 28 shows, and in which colour, at the moment of a cue.
struct Row28 {
    std::string text;
    int colour = 0;
    int colour_after = 0; // the colour left set for what follows
    int printed_to = 0;   // the last column printed on since the screen was cleared

    // Has to run inside a cue, since it reads the live screen and later prompts reuse row 28. The
    // colour is sampled at column 1 only.
    void note() {
        text = live_row(28);
        colour = text_cell(28, 1).colour;
        colour_after = current_text_colour();
        // A gap does not stop the scan: cells printed at 1 to 40 and at 80 give 80.
        for (int column = 1; column <= 80; ++column) {
            printed_to = text_cell(28, column).printed ? column : printed_to;
        }
    }
};

class CelestialVaultTexts : public ::testing::TestWithParam<EditionTexts> {
    // Built before the test body and destroyed after it, so the whole run falls within this scope,
    // including the cues' calls to text().
    EditionScope m_edition{*GetParam().edition};
};

TEST_P(CelestialVaultTexts, ShownWhereAndAsTheEditionSays) {
    const EditionTexts& expected = GetParam();
    Row28 latitude, question, stage, confirmation, resumed, closing;
    std::string observer_row;
    // Space at the stage line brings up the confirmation, and n declines it. The third and fifth
    // cues wait for the same line; the confirmation between them separates its first showing from
    // its return. The fifth supplies no keys and only records the row.
    const RunResult run =
        run_with_cues(celestial_vault_view,
                      {{latitude_asked, typed("50\r"), [&](std::int64_t) { latitude.note(); }},
                       {vault_asked, typed("y\r"),
                        [&](std::int64_t) {
                            question.note();
                            // Row 19 must be read now, because by the end of the run it holds the
                            // horizon caption.
                            observer_row = live_row(19);
                        }},
                       {[] { return row_28_shows(text().stage_line); },
                        {" "},
                        [&](std::int64_t) { stage.note(); }},
                       {[] { return row_28_shows(text().confirmation_prompt); },
                        {"n"},
                        [&](std::int64_t) { confirmation.note(); }},
                       {[] { return row_28_shows(text().stage_line); },
                        {},
                        [&](std::int64_t) { resumed.note(); }},
                       {closing_asked, {"a"}, [&](std::int64_t) { closing.note(); }},
                       {result_shown, {"b"}}});

    // Stops here on failure: a run that ended early would leave later records empty, with colour
    // 0, and bury the cause under follow-on mismatches.
    ASSERT_EQ(run.end, RunEnd::program_ended);
    // Each question stands alone on row 28, waiting right after its last character.
    EXPECT_EQ(latitude.text, padded(expected.latitude_prompt, 80));
    EXPECT_EQ(question.text, padded(expected.vault_question, 80));
    EXPECT_EQ(observer_row, padded(std::string(18, ' ') + expected.observer_caption, 80));
    EXPECT_EQ(stage.text, padded(expected.stage_line, 80));
    EXPECT_EQ(stage.printed_to, 80) << "the stage line fills the row";
    // Declining puts the stage line back over the whole confirmation.
    EXPECT_EQ(resumed.text, padded(expected.stage_line, 80));
    // The confirmation covers 65 columns of the stage line.
    EXPECT_EQ(confirmation.text, padded(padded(expected.confirmation_prompt, 65), 80));
    EXPECT_EQ(closing.text, padded(expected.closing_prompt, 80));
    for (const Row28* prompt : {&latitude, &question, &stage, &confirmation, &resumed, &closing}) {
        EXPECT_EQ(prompt->colour, 11);
    }
    // The row itself is in 11, yet the current colour is already 15 when the cue fires, so later
    // text does not inherit the prompt's colour.
    for (const Row28* prompt : {&stage, &confirmation, &resumed, &closing}) {
        EXPECT_EQ(prompt->colour_after, 15);
    }

    EXPECT_EQ(run.final.row_text(4, 12, static_cast<int>(expected.vault_caption.size())),
              expected.vault_caption);
    // The observer caption gave way to the horizon caption.
    EXPECT_EQ(run.final.row_text(19, 1, 30), "  Horizon" + std::string(21, ' '));
    // The old caption took columns 19 to 30, 18 blanks and then 12 characters in both editions.
    // Its last cell must now be a printed blank.
    EXPECT_TRUE(run.final.cell(19, 30).printed);
    EXPECT_EQ(run.final.row_text(2), padded(expected.result_line, 80));
}

// The blank after \xF8 also ends the hex escape; a hex digit placed there would be read as part of
// it.
INSTANTIATE_TEST_SUITE_P(
    Editions, CelestialVaultTexts,
    ::testing::Values(
        EditionTexts{
            &english_edition, "     ->   Choose latitude alfa     (-90 -> 90) : ", "Observer....",
            "     -> Draw celestial vault? (Y=yes) ", "Celestial vault",
            "     ->   next stage = a key ; END = SPACE",
            "     ->   Sure  ? (Y = yes, other key = continue)", "     ->   Press twice a key...",
            "                           > Latitude :     +50.00\xF8 <"},
        EditionTexts{&dutch_edition, "     ->   Geef breedtegraad alfa op (-90 -> 90) :",
                     "Waarnemer...", "     ->   Hemelgewelf tekenen (Y=ja) ", "Hemelgewelf",
                     "     ->   volgende fase = een toets ; END = SPACE",
                     "     ->   Zeker ? (Y = ja, andere toets = doorgaan)",
                     "     ->   Druk tweemaal een toets...",
                     "                           > Breedtegraad : +50.00\xF8 <"}),
    [](const auto& info) { return case_name(info.param.edition->program_name); });

} // namespace
