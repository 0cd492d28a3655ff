// Text on the picture: cells painted over graphics, the cursor, wrapping and scrolling.
#include "services/services.h"
#include "support_fake_backend.h"

#include <string>

namespace {

using TextOutput = ScreenTest;

// These tests draw lines and points, print text over them through the screen services, then read
// back pixels, text cells and the cursor to check that picture and text grid stay in step. Text
// rows and columns count from 1 while pixels count from 0, and a cell is 8 pixels wide and 16
// high. Printed text is collected one cell at a time from a single row, so a test of wrapping
// reads each row separately.
std::string row_text(int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c) {
        text += static_cast<char>(text_cell(row, c).character);
    }
    return text;
}

TEST_F(TextOutput, CharacterPaintsItsWholeCellOverGraphics) {
    // Cell row 2, column 3 spans x 16-23, y 16-31.
    draw_line({0, 16}, {639, 31}, 4);
    // The vertical line runs through x 20 inside the cell, so colour 4 would still be found there
    // if printing left the graphics showing between the strokes.
    draw_line({20, 0}, {20, 479}, 4);
    set_color(14);
    locate(2, 3);
    print_text("\xF8");
    EXPECT_EQ(count(4, 16, 16, 23, 31), 0);
    const int lit = count(14, 16, 16, 23, 31);
    EXPECT_GT(lit, 4);
    // Character pixels and background pixels together make up all 128 pixels of the cell, so no
    // third colour is left in it.
    EXPECT_EQ(lit + count(0, 16, 16, 23, 31), 8 * 16);
    EXPECT_EQ(count(14, 16, 24, 23, 31), 0); // the degree sign stands high in its cell
    // Graphics around the cell stay.
    EXPECT_EQ(pixel(15, 16), 4);
    // y 32 is the first pixel row below the cell and x 15 the last column left of it, so painting
    // one pixel too far either way fails.
    EXPECT_EQ(pixel(20, 32), 4);

    const TextCell cell = text_cell(2, 3);
    EXPECT_EQ(cell.character, 0xF8);
    EXPECT_EQ(cell.colour, 14);
    EXPECT_TRUE(cell.printed);
    EXPECT_FALSE(text_cell(2, 4).printed);

    locate(2, 3);
    print_text(" "); // a blank cell erases the graphics under it as well
    EXPECT_EQ(count(0, 16, 16, 23, 31), 8 * 16);
}

TEST_F(TextOutput, DistinctCharactersHaveDistinctShapes) {
    set_color(15);
    // The literal is split because "e" is a hex digit: written in one piece, it would be read as
    // part of the escape.
    print_text("\x89"
               "e");
    int differing = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            differing += pixel(x, y) != pixel(x + 8, y);
        }
    }
    EXPECT_GT(differing, 0);
    EXPECT_GT(count(15, 0, 0, 7, 4), count(15, 8, 0, 15, 4)); // the diaeresis
}

TEST_F(TextOutput, CursorMovesAlongAndToTheNextRow) {
    locate(5, 10);
    print_text("abc");
    EXPECT_EQ(cursor_row(), 5);
    EXPECT_EQ(cursor_column(), 13);
    print_text_nl("de");
    EXPECT_EQ(cursor_row(), 6);
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_EQ(row_text(5, 10, 5), "abcde");
}

TEST_F(TextOutput, CharacterBeyondColumn80GoesToTheNextRow) {
    locate(3, 79);
    print_text("abc");
    EXPECT_EQ(row_text(3, 79, 2), "ab");
    EXPECT_EQ(row_text(4, 1, 1), "c");
    EXPECT_EQ(cursor_row(), 4);
    EXPECT_EQ(cursor_column(), 2);
}

TEST_F(TextOutput, NewRowAfterColumn80IsOneRowOnly) {
    locate(16, 60);
    // The cursor waits past column 80 without wrapping. If it wrapped at once, ending the row
    // would move it again, to row 18.
    print_text_nl("increment= 1.00 \xF8    "); // 21 characters fill columns 60 to 80
    EXPECT_EQ(cursor_row(), 17);
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_FALSE(text_cell(17, 1).printed);

    locate(7, 80);
    print_text("x");
    EXPECT_EQ(cursor_row(), 7);
    // Column 81 marks a full row. Printing can leave the cursor there, although locate refuses
    // that column.
    EXPECT_EQ(cursor_column(), 81);
    print_text_nl("");
    EXPECT_EQ(cursor_row(), 8);
    EXPECT_EQ(cursor_column(), 1);
}

// Ending row 30 moves everything up one text row, which is 16 pixels: the points go from y 100 to
// 84 and from 470 to 454.
TEST_F(TextOutput, RowBelow30ScrollsPictureAndText) {
    plot_point({5, 100}, 9);
    plot_point({600, 470}, 9);
    locate(30, 1);
    print_text_nl("last");
    EXPECT_EQ(cursor_row(), 30);
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_EQ(row_text(29, 1, 4), "last");
    EXPECT_FALSE(text_cell(30, 1).printed);
    EXPECT_EQ(pixel(5, 84), 9);
    EXPECT_EQ(pixel(5, 100), 0);
    EXPECT_EQ(pixel(600, 454), 9);
    EXPECT_EQ(count(0, 0, 464, 639, 479), 640 * 16);
    // Exactly two points in colour 9 means that scrolling moved them and left no copies behind.
    EXPECT_EQ(count(9), 2);
}

TEST_F(TextOutput, WrapOnTheLastRowScrolls) {
    // "a" fills the last cell. "b" needs a row 31, so the screen scrolls first: "a" ends up in row
    // 29 and "b" starts row 30.
    locate(30, 80);
    print_text("ab");
    EXPECT_EQ(row_text(29, 80, 1), "a");
    EXPECT_EQ(row_text(30, 1, 1), "b");
    EXPECT_EQ(cursor_row(), 30);
    EXPECT_EQ(cursor_column(), 2);
}

TEST_F(TextOutput, PrintUsingFormatsThenEndsTheRow) {
    locate(14, 60);
    set_color(11);
    print_using("alfa = +##.## \xF8    ", 53);
    EXPECT_EQ(row_text(14, 60, 19), "alfa = +53.00 \xF8    ");
    // Column 67 holds the plus sign, the first character of the formatted number, so the number
    // takes the current colour like the text around it.
    EXPECT_EQ(text_cell(14, 67).colour, 11);
    EXPECT_EQ(cursor_row(), 15);
    EXPECT_EQ(cursor_column(), 1);
}

TEST_F(TextOutput, ModeAndClearing) {
    locate(3, 3);
    print_text("before");
    set_mode(); // entering the mode blanks the screen and homes the cursor
    EXPECT_EQ(count(0), screen_width * screen_height);
    EXPECT_FALSE(text_cell(3, 3).printed);
    EXPECT_EQ(cursor_column(), 1);
    set_color(12);
    locate(10, 10);
    print_text("x");
    plot_point({1, 1}, 3);
    set_mode(); // already active: nothing changes
    EXPECT_EQ(pixel(1, 1), 3);
    EXPECT_EQ(cursor_row(), 10);
    EXPECT_TRUE(text_cell(10, 10).printed);

    clear_screen();
    EXPECT_EQ(count(0), screen_width * screen_height);
    EXPECT_FALSE(text_cell(10, 10).printed);
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_column(), 1);
    // Clearing resets the cells and the cursor but keeps the text colour set earlier.
    EXPECT_EQ(current_text_colour(), 12);
}

TEST_F(TextOutput, StartState) {
    EXPECT_EQ(current_text_colour(), 15);
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_EQ(count(0), screen_width * screen_height);
}

// Each refused call is one step outside the 30 by 80 grid; the far corner itself is accepted.
TEST_F(TextOutput, LocateOutOfRangeStops) {
    EXPECT_STOPS(locate(0, 1));
    EXPECT_STOPS(locate(31, 1));
    EXPECT_STOPS(locate(1, 0));
    EXPECT_STOPS(locate(1, 81));
    locate(30, 80);
    EXPECT_EQ(cursor_row(), 30);
    EXPECT_EQ(cursor_column(), 80);
}

} // namespace
