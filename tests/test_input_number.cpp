// Reading typed lines: which lines are numbers and what they are worth, and the input_number and
// input_line dialogues on the screen.
#include "services/number_input.h"
#include "services/service_state.h"
#include "services/services.h"
#include "support_fake_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Outcome = NumberReading::Outcome;

// For outcomes other than number the value is not compared, so the 0 in those rows is only a
// filler.
struct NumberLine {
    std::string line;
    Outcome outcome;
    float value;
};

// Carries the parameter for TEST_P, so each line of the table runs as a test of its own and one
// failure does not hide the others.
class NumberLineTest : public testing::TestWithParam<NumberLine> {};

TEST_P(NumberLineTest, IsReadAsOneDecimalNumber) {
    const NumberReading reading = parse_number(GetParam().line);
    EXPECT_EQ(reading.outcome, GetParam().outcome);
    if (GetParam().outcome == Outcome::number) {
        // Compares floats exactly, so parsing must give the very float that the literal does.
        // Since -0 equals 0, the sign of a zero result is not checked.
        EXPECT_EQ(reading.value, GetParam().value);
    }
}

// A blank line counts as 0, and spaces are accepted around a number but not inside it. Too small a
// value, such as 1e-60, becomes 0, while one beyond the float range is an overflow. "0.001e42" is
// worth 1e39, so it overflows by its whole value.
INSTANTIATE_TEST_SUITE_P(
    Lines, NumberLineTest,
    testing::Values(
        NumberLine{"", Outcome::number, 0}, NumberLine{"   ", Outcome::number, 0},
        NumberLine{"  7 ", Outcome::number, 7}, NumberLine{"-0.5", Outcome::number, -0.5f},
        NumberLine{"+3", Outcome::number, 3}, NumberLine{"1e3", Outcome::number, 1000},
        NumberLine{"2.5E-2", Outcome::number, 0.025f}, NumberLine{".5", Outcome::number, 0.5f},
        NumberLine{"5.", Outcome::number, 5}, NumberLine{"23.4", Outcome::number, 23.4f},
        NumberLine{"90.5", Outcome::number, 90.5f}, NumberLine{"-90", Outcome::number, -90},
        NumberLine{"1E+2", Outcome::number, 100},
        NumberLine{"3.4028234e38", Outcome::number, 3.4028234e38f},
        NumberLine{"1e-60", Outcome::number, 0}, NumberLine{"-0", Outcome::number, 0},
        NumberLine{"1e39", Outcome::overflow, 0}, NumberLine{"4e38", Outcome::overflow, 0},
        NumberLine{"-1e39", Outcome::overflow, 0}, NumberLine{"0.001e42", Outcome::overflow, 0},
        NumberLine{"123456789e99999999999", Outcome::overflow, 0},
        NumberLine{"abc", Outcome::not_a_number, 0}, NumberLine{"1 2", Outcome::not_a_number, 0},
        NumberLine{"--1", Outcome::not_a_number, 0}, NumberLine{"1e", Outcome::not_a_number, 0},
        NumberLine{".", Outcome::not_a_number, 0}, NumberLine{"-", Outcome::not_a_number, 0},
        NumberLine{"1.2.3", Outcome::not_a_number, 0}, NumberLine{"e5", Outcome::not_a_number, 0},
        NumberLine{"0x10", Outcome::not_a_number, 0}, NumberLine{"inf", Outcome::not_a_number, 0},
        NumberLine{"12a", Outcome::not_a_number, 0}, NumberLine{"- 1", Outcome::not_a_number, 0}));

} // namespace

// --- The dialogue on the screen -----------------------------------------------------------------

namespace {

// Starts the services on a fake backend, with colour 11 for the text. Keys are scheduled with type
// before the dialogue is called, because input_number and input_line return only when the line is
// finished.
struct LineInputTest : testing::Test {
    LineInputTest() {
        start_services(backend, false);
        set_mode();
        set_color(11);
    }
    // Keys typed a tenth of a second apart, from now on.
    void type(const std::vector<std::string>& keys) {
        std::int64_t at = backend.now_us();
        for (const std::string& key : keys) {
            backend.key_at(at += 100'000, key);
        }
    }
    // Makes a key of each single char. Keys of two bytes, such as the arrows, need the vector
    // form.
    void type(const std::string& text) {
        std::vector<std::string> keys;
        for (const char c : text) {
            keys.emplace_back(1, c);
        }
        type(keys);
    }
    static int cell_colour(int row, int column) { return text_cell(row, column).colour; }
    FakeBackend backend;
};

TEST_F(LineInputTest, ReadsANumberWhereThePromptEndsAndMovesToTheNextRow) {
    locate(10, 10);
    type("23.4\r");
    EXPECT_EQ(input_number("-> Tilt (0-90)? ", false), 23.4f);
    EXPECT_EQ(screen_row_text(10), std::string(9, ' ') + "-> Tilt (0-90)? 23.4");
    // The prompt has 16 characters and starts in column 10, so it ends in column 25 and the first
    // typed digit stands in column 26.
    EXPECT_EQ(cell_colour(10, 26), 11);
    EXPECT_EQ(cursor_row(), 11);
    EXPECT_EQ(cursor_column(), 1);
}

TEST_F(LineInputTest, AddsTheQuestionMarkWhenAsked) {
    locate(27, 1);
    print_text("Latitude");
    type("\r");
    // The prompt is empty, so the question mark follows the text already on the row: "Latitude"
    // fills columns 1 to 8, the mark is in 9 and its blank in 10. Enter alone reads as 0.
    EXPECT_EQ(input_number("", true), 0.0f);
    EXPECT_EQ(screen_row_text(27), "Latitude?");
    EXPECT_TRUE(text_cell(27, 10).printed); // the blank after the question mark
}

TEST_F(LineInputTest, ALineThatIsNotANumberIsAskedAgainOnTheFollowingRows) {
    locate(20, 10);
    type("abc\r12\r");
    // Only the first prompt stands at the located column. After the message the prompt is written
    // again from column 1.
    EXPECT_EQ(input_number("Lat", true), 12.0f);
    EXPECT_EQ(screen_rows_text(20, 22),
              (std::vector<std::string>{"         Lat? abc", "Redo from start", "Lat? 12"}));
    EXPECT_EQ(cell_colour(22, 1), 11);
    EXPECT_EQ(cursor_row(), 23);
}

TEST_F(LineInputTest, EachLineAskedAgainCountsAsANewLine) {
    // Only differences from this count are checked, so it does not matter what was counted
    // earlier.
    const std::uint64_t before = line_inputs_begun();
    locate(20, 10);
    type("abc\rx\r12\r");
    EXPECT_EQ(input_number("Lat", true), 12.0f);
    // One each for "abc", "x" and "12". The plain input_line below adds the fourth.
    EXPECT_EQ(line_inputs_begun() - before, 3U);
    type("\r");
    input_line("Name: ");
    EXPECT_EQ(line_inputs_begun() - before, 4U);
}

TEST_F(LineInputTest, ANumberTooLargeIsReportedAsOverflowFirst) {
    locate(10, 10);
    type("1e39\r-7\r");
    // An overflow takes one more row than a line that is no number: "Overflow" on 11, "Redo from
    // start" on 12 and the new prompt on 13.
    EXPECT_EQ(input_number("-> ", false), -7.0f);
    EXPECT_EQ(screen_rows_text(11, 13),
              (std::vector<std::string>{"Overflow", "Redo from start", "-> -7"}));
}

TEST_F(LineInputTest, RedoingAtTheBottomScrollsThePictureUp) {
    locate(29, 1);
    type("x\ry\r5\r");
    // The first prompt moves from row 29 to row 25, which is four scrolls: one each for the second
    // prompt, the second message, the third prompt and the last Enter.
    EXPECT_EQ(input_number("N", true), 5.0f);
    EXPECT_EQ(screen_rows_text(25, 30), (std::vector<std::string>{"N? x", "Redo from start", "N? y",
                                                                  "Redo from start", "N? 5", ""}));
}

TEST_F(LineInputTest, BackspaceRemovesTheLastCharacterAlsoAcrossARowBoundary) {
    locate(5, 75);
    type("1234\b\b\b9\r");
    // "abcd" takes columns 75 to 78, "1" and "2" fill 79 and 80, and "3" and "4" go to row 6.
    // Three Backspaces remove "4", "3" and "2", so the "9" lands in column 80 of row 5.
    EXPECT_EQ(input_line("abcd"), "19");
    EXPECT_EQ(screen_row_text(5).substr(74), "abcd19");
    EXPECT_EQ(screen_row_text(6), "");
    EXPECT_EQ(cursor_row(), 6);
    EXPECT_EQ(cursor_column(), 1);
}

TEST_F(LineInputTest, BackspaceOnAnEmptyLineAndEscClearTheLine) {
    // The literal is split because a hex escape takes in every hex digit after it, so "\x1b7"
    // would not be Esc followed by "7".
    type("\b\b12\x1b"
         "7\r");
    EXPECT_EQ(input_number("", false), 7.0f);
    EXPECT_EQ(screen_row_text(1), "7");
}

TEST_F(LineInputTest, SpecialKeysAndControlCharactersAreIgnored) {
    // The length 2 is needed for keys that begin with a zero byte, as a string built from the bare
    // literal would end there and be empty. The byte \x82 is above ASCII and counts as text,
    // unlike \x01 and the tab.
    type({"Y", std::string("\0H", 2), "\t", "\x01", "e", "\x82", "s", std::string("\0K", 2), "\r"});
    EXPECT_EQ(input_line("? "), "Ye\x82s");
    EXPECT_EQ(screen_row_text(1), "? Ye\x82s");
}

TEST_F(LineInputTest, TheLineEndsBeforeTheScreenDoesSoTheEchoNeverScrolls) {
    locate(30, 1);
    type(std::string(100, 'x') + "\r");
    const std::string line = input_line("> ");
    EXPECT_EQ(line, std::string(77, 'x'));
    // One scroll, by the Enter that ends the line.
    EXPECT_EQ(screen_row_text(29), "> " + line);
}

TEST_F(LineInputTest, APromptEndingTheLastRowLeavesRoomForTheLineOnANewRow) {
    locate(30, 1);
    type("12\r");
    const std::string prompt(78, 'p');
    // 78 characters, the question mark and its blank fill all 80 columns, so no cell is left on
    // the row for typing.
    EXPECT_EQ(input_number(prompt, true), 12.0f);
    // The line starts on a new bottom row; its Enter then scrolls once more.
    EXPECT_EQ(screen_row_text(28), prompt + "?");
    EXPECT_EQ(screen_row_text(29), "12");
    EXPECT_EQ(cursor_row(), 30);
    EXPECT_EQ(cursor_column(), 1);

    type("\r");
    EXPECT_EQ(input_line(std::string(80, 'q')), "");
    // An empty line moves one row down only, as after any text ending in column 80.
    EXPECT_EQ(screen_row_text(29), std::string(80, 'q'));
    EXPECT_EQ(screen_row_text(30), "");
}

TEST_F(LineInputTest, ALineHoldsAtMost255Characters) {
    type(std::string(300, '7') + "\r");
    EXPECT_EQ(input_line("").size(), 255u);
    // 255 characters fill three rows of 80 and 15 columns of the fourth, and Enter then moves to
    // row 5.
    EXPECT_EQ(cursor_row(), 5);
}

TEST_F(LineInputTest, TheCursorShowsWhereTypingGoesAndIsNeverDrawn) {
    locate(12, 40);
    set_color(14);
    std::vector<InputCursor> cursors;
    std::vector<bool> cell_blank;
    // Runs while input_line waits for keys, which is the only time the cursor is active, so its
    // states are gathered here and checked afterwards.
    backend.on_wait = [&] {
        const InputCursor cursor = input_cursor();
        cursors.push_back(cursor);
        // Cells count from 1 and pixels from 0 with both corners included, so column 40 spans 39 *
        // cell_width to 40 * cell_width - 1. A count of 0 means nothing in the cursor's colour is
        // in its cell, also after Backspace has erased the "b" there.
        cell_blank.push_back(count(cursor.colour, (cursor.column - 1) * cell_width,
                                   (cursor.row - 1) * cell_height, cursor.column * cell_width - 1,
                                   cursor.row * cell_height - 1) == 0);
    };
    type("ab\b\r");
    input_line("");
    ASSERT_FALSE(cursors.empty());
    EXPECT_TRUE(cursors.front().active);
    EXPECT_EQ(cursors.front().row, 12);
    EXPECT_EQ(cursors.front().column, 40);
    EXPECT_EQ(cursors.front().colour, 14);
    EXPECT_EQ(cursors.back().column, 41); // after "ab" and a Backspace
    EXPECT_TRUE(std::all_of(cell_blank.begin(), cell_blank.end(), [](bool b) { return b; }));
    EXPECT_FALSE(input_cursor().active);
}

} // namespace
