// Every edition of the list shows the English screens with its own texts: the same picture
// outside the cells its texts and the English ones stand in, the same tunes at the same times,
// and, for the menu, a view and a dialogue, the text rows a reader checked (tests/edition_rows/).
#include "platform/headless/headless.h"
#include "services/cp437.h"
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tests/support_files.h"
#include "text/edition.h"
#include "text/texts.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One state of the program, reached by replaying a key script from the start. The name only labels
// failures.
struct Screen {
    const char* name;
    // Keys are typed as they stand, with {ENTER} and {WAIT n} in braces. A leading blank is a key
    // press too: " {WAIT 1}" brings up the exit confirmation, while "{WAIT 1}" just leaves the
    // menu standing.
    const char* keys;
};

// Every screen of the program, its dialogues and ends among them.
const Screen screens[] = {
    {"menu", "{WAIT 1}"},
    {"exit confirmation", " {WAIT 1}"},
    {"tilt", "a45{WAIT 1}"},
    {"tilt redo", "aabc{ENTER}{WAIT 1}"},
    {"terrestrial", "t++*-/{WAIT 1}"},
    {"terrestrial exit", "t {WAIT 1}"},
    {"terrestrial exit blanked", "t x{WAIT 1}"},
    {"celestial latitude", "c{WAIT 1}"},
    {"celestial question", "c50{ENTER}{WAIT 1}"},
    {"celestial stages", "c50{ENTER}y{ENTER}{WAIT 10}"},
    {"celestial without vault", "c50{ENTER}n{ENTER}{WAIT 10}"},
    {"celestial confirmation", "c50{ENTER}y{ENTER}{WAIT 5} {WAIT 1}"},
    {"celestial continued", "c50{ENTER}y{ENTER}{WAIT 5} x{WAIT 1}"},
    {"celestial closing", "c50{ENTER}y{ENTER}{WAIT 40}"},
    {"celestial result", "c50{ENTER}y{ENTER}{WAIT 40}x{WAIT 1}"},
    {"celestial south", "c-30{ENTER}y{ENTER}{WAIT 40}"},
    {"celestial north pole", "c90{ENTER}y{ENTER}{WAIT 40}"},
    {"celestial south pole", "c-90{ENTER}y{ENTER}{WAIT 40}"},
    {"solar latitude", "s{WAIT 1}"},
    {"solar sweep", "s50{ENTER}{WAIT 3}"},
    {"solar equator", "s0{ENTER}{WAIT 3}"},
    {"solar south", "s-40{ENTER}{WAIT 3}"},
    {"solar north pole", "s90{ENTER}{WAIT 3}"},
    {"solar south pole", "s-90{ENTER}{WAIT 3}"},
    {"solar stopped", "s50{ENTER}{WAIT 3}x{WAIT 1}"},
    {"solar end", "s50{ENTER}{WAIT 3}x{WAIT 1}100{ENTER}{WAIT 1}"},
};

// Looks the edition up by its program name and returns the listed object itself. An unknown name
// throws, so a misspelt name in a test's table ends that test instead of quietly running another
// edition.
const Edition& edition_named(const std::string& name) {
    for (const Edition* chosen : all_editions()) {
        if (chosen->program_name == name) {
            return *chosen;
        }
    }
    throw std::invalid_argument("no edition " + name);
}

// Runs the whole program once in the given edition. The edition is not passed to run_headless; it
// takes effect through the scope object, which must therefore stay a named local that lives until
// the run has returned.
RunResult run_screen(const Edition& chosen, const char* keys) {
    const EditionScope scope(chosen);
    return run_headless(run_program, edition_run_options(keys));
}

// Row and column count from 1, as in the tables of this file.
bool text_stands(const Snapshot& shot, int row, int column) {
    return shot.cell(row, column).printed;
}

TEST(Editions, EveryScreenIsTheEnglishOneOutsideTheTexts) {
    for (const Screen& screen : screens) {
        // The English run is the reference for a screen, so it is made once, before the loop over
        // the other editions.
        const RunResult english = run_screen(english_edition, screen.keys);
        for (const Edition* chosen : all_editions()) {
            // Compared by address: English is skipped because it would only be compared with
            // itself.
            if (chosen == &english_edition) {
                continue;
            }
            SCOPED_TRACE(std::string(chosen->program_name) + ", " + screen.name);
            const RunResult other = run_screen(*chosen, screen.keys);
            // The same keys must lead to the same end in the same time, so a text's length may not
            // change how long a screen takes.
            EXPECT_EQ(other.end, english.end);
            EXPECT_EQ(other.elapsed_us, english.elapsed_us);
            // The loop below indexes both lists by the English count, so unequal lengths have to
            // stop the test here.
            ASSERT_EQ(other.sounds.size(), english.sounds.size());
            for (std::size_t i = 0; i < english.sounds.size(); ++i) {
                EXPECT_EQ(other.sounds[i].start_us, english.sounds[i].start_us) << "tune " << i;
                EXPECT_EQ(other.sounds[i].samples, english.sounds[i].samples) << "tune " << i;
            }
            // Counts every differing pixel, though only the first three are reported one by one.
            // The check after the loops then gives the total.
            int differing = 0;
            for (int y = 0; y < 480; ++y) {
                for (int x = 0; x < 640; ++x) {
                    // A text cell is 8 pixels wide and 16 high, which makes 30 rows of 80 columns.
                    // Pixel (8, 16) lies in row 2, column 2, and pixel (639, 479) in row 30,
                    // column 80.
                    const int row = y / 16 + 1;
                    const int column = x / 8 + 1;
                    // A cell is left out if either edition has text there. Where one text is
                    // longer than the other, its extra cells stand against plain background and
                    // would differ rightly.
                    if (text_stands(english.final, row, column) ||
                        text_stands(other.final, row, column)) {
                        continue;
                    }
                    // The order matters: differing goes up only when the colours differ, since the
                    // right side of && is not evaluated otherwise.
                    if (other.final.pixel(x, y) != english.final.pixel(x, y) && differing++ < 3) {
                        ADD_FAILURE() << "pixel " << x << "," << y << " is colour "
                                      << int(other.final.pixel(x, y)) << ", in English "
                                      << int(english.final.pixel(x, y));
                    }
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

// Where each screen's texts stand, in every edition: the field's text from its row and column
// (a menu paragraph's first line from column 8, after its key's label).
struct Placement {
    const char* keys;
    int row;
    int column;
    // Picks the field out of whichever edition's texts it is given, so one row of the table serves
    // all editions. The lambdas must capture nothing to convert to this pointer type.
    const char* (*text)(const Texts&);
};

// The + 7 on the menu descriptions skips the first seven characters, which fill columns 1 to 7, so
// the rest is expected from column 8.
const Placement placements[] = {
    {"{WAIT 1}", 1, 25, [](const Texts& t) { return t.menu.title; }},
    {"{WAIT 1}", 5, 8, [](const Texts& t) { return t.menu.description[0] + 7; }},
    {"{WAIT 1}", 11, 8, [](const Texts& t) { return t.menu.description[6] + 7; }},
    {"{WAIT 1}", 17, 8, [](const Texts& t) { return t.menu.description[12] + 7; }},
    {"{WAIT 1}", 22, 8, [](const Texts& t) { return t.menu.description[17] + 7; }},
    {"{WAIT 1}", 28, 1, [](const Texts& t) { return t.menu.key_prompt; }},
    {"{WAIT 1}", 28, 50, [](const Texts& t) { return t.menu.credit; }},
    {" {WAIT 2}", 28, 1, [](const Texts& t) { return t.menu.sure_to_end; }},
    {"a{WAIT 2}", 10, 10, [](const Texts& t) { return t.tilt.prompt; }},
    {"t{WAIT 1}", 14, 3, [](const Texts& t) { return t.terrestrial.equator; }},
    {"t{WAIT 1}", 10, 60, [](const Texts& t) { return t.terrestrial.latitude_circle; }},
    {"t{WAIT 2}", 28, 1, [](const Texts& t) { return t.terrestrial.prompt; }},
    {"t {WAIT 1}", 28, 1, [](const Texts& t) { return t.terrestrial.exit_message; }},
    {"c50{ENTER}{WAIT 1}", 19, 19, [](const Texts& t) { return t.celestial.observer_caption; }},
    {"c50{ENTER}y{ENTER}{WAIT 40}", 4, 12,
     [](const Texts& t) { return t.celestial.vault_caption; }},
    {"c50{ENTER}y{ENTER}{WAIT 40}", 18, 67, [](const Texts& t) { return t.celestial.west; }},
    {"c50{ENTER}y{ENTER}{WAIT 40}", 13, 65, [](const Texts& t) { return t.celestial.polar_axis; }},
    {"c50{ENTER}y{ENTER}{WAIT 40}", 7, 55,
     [](const Texts& t) { return t.celestial.sun_paths_label; }},
    {"s0{ENTER}{WAIT 3}", 24, 1, [](const Texts& t) { return t.solar.summer_north; }},
    {"s0{ENTER}{WAIT 3}", 27, 41, [](const Texts& t) { return t.solar.key_hint; }},
    {"s50{ENTER}{WAIT 3}x{WAIT 1}", 27, 41, [](const Texts& t) { return t.solar.end_hint; }},
    {"s50{ENTER}{WAIT 3}x{WAIT 1}100{ENTER}{WAIT 1}", 28, 1,
     [](const Texts& t) { return t.solar.press_key_hint; }},
};

TEST(Editions, EveryEditionsTextsStandWhereTheirFieldsSay) {
    for (const Edition* chosen : all_editions()) {
        for (const Placement& place : placements) {
            const std::string text = place.text(chosen->texts);
            SCOPED_TRACE(std::string(chosen->program_name) + ", " + place.keys + ", row " +
                         std::to_string(place.row));
            const Snapshot shown = run_screen(*chosen, place.keys).final;
            // The length in bytes serves as the number of columns, because the screen's texts hold
            // one code page 437 byte for each character.
            EXPECT_EQ(shown.row_text(place.row, place.column, static_cast<int>(text.size())), text);
        }
    }
}

// The text grid as UTF-8 rows without their trailing blanks, the empty rows at the end left out.
std::vector<std::string> text_rows(const Snapshot& shot) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 30; ++row) {
        std::string text;
        for (const char c : shot.row_text(row)) {
            text += cp437_to_utf8(static_cast<unsigned char>(c));
        }
        // For "AB  " the last non-blank is at 1, so erasing starts at 2. In a blank row the search
        // gives npos, and npos + 1 wraps to 0, which empties the string.
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    // Empty rows between texts stay, so index i in the result is still screen row i + 1.
    while (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    return rows;
}

struct RowsCase {
    const char* file;    // in tests/edition_rows/
    const char* program; // the edition's program name
    const char* keys;
};

TEST(Editions, TheMenuAViewAndADialogueShowTheRowsAReaderChecked) {
    const RowsCase cases[] = {
        {"de_menu.txt", "solvarde", "{WAIT 1}"},
        {"de_celestial_closing.txt", "solvarde", "c50{ENTER}y{ENTER}{WAIT 40}"},
        {"de_solar_end.txt", "solvarde", "s0{ENTER}{WAIT 3}x{WAIT 1}"},
        {"fr_menu.txt", "solvarfr", "{WAIT 1}"},
        {"fr_celestial_closing.txt", "solvarfr", "c50{ENTER}y{ENTER}{WAIT 40}"},
        {"fr_solar_end.txt", "solvarfr", "s0{ENTER}{WAIT 3}x{WAIT 1}"},
    };
    for (const RowsCase& test : cases) {
        SCOPED_TRACE(test.file);
        const std::vector<std::string> expected =
            lines_of(file_text(std::string(SOLVARDO_EDITION_ROWS) + "/" + test.file));
        // Without this, a rows file with no lines would match a blank screen and the case would
        // check nothing.
        ASSERT_FALSE(expected.empty());
        const std::vector<std::string> shown =
            text_rows(run_screen(edition_named(test.program), test.keys).final);
        // Guards the indexing of shown below, which runs to the expected count.
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t row = 0; row < expected.size(); ++row) {
            EXPECT_EQ(shown[row], expected[row]) << "row " << row + 1;
        }
    }
}

} // namespace
