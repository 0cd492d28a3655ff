// The screen's state and the operations that set it: mode, clearing, colour, cursor.
#include "services/internal.h"
#include "services/screen_buffer.h"
#include "services/service_state.h"

#include <cmath>
#include <string>

// Built on the first call and the same object ever after, so references to it stay valid;
// reset_screen assigns new contents in place.
ScreenBuffer& screen() {
    static ScreenBuffer buffer;
    return buffer;
}

// Leaves cursor, colour and pen alone; callers that want them at their start values set them
// themselves.
void blank_screen() {
    ScreenBuffer& s = screen();
    s.pixels.fill(0);
    s.cells.fill(TextCell{});
    mark_picture_changed();
}

int checked_colour(const Where& where, int colour) {
    if (colour < 0 || colour > 15) {
        argument_error(where, "colour " + std::to_string(colour) + " is not within 0-15");
    }
    return colour;
}

int checked_coordinate(const Where& where, float value) {
    // The range is tested after rounding: 32767.4 passes as 32767, while 32767.5 rounds to 32768
    // and stops the program. It also keeps the conversion to int below well defined.
    const float rounded = std::nearbyint(value);
    // Written so that NaN fails too.
    if (!(rounded >= -32768.0f && rounded <= 32767.0f)) {
        argument_error(where,
                       "coordinate " + std::to_string(value) + " is not within -32768 ... 32767");
    }
    return static_cast<int>(rounded);
}

void reset_screen() {
    ScreenBuffer& s = screen();
    const std::uint64_t version = s.version;
    s = ScreenBuffer{};
    // The version keeps counting so that a backend sees the change.
    s.version = version;
    // The fields are blank already; this call is needed for its step of the version, so that a
    // reset at version 7 leaves 8.
    blank_screen();
}

void set_mode(Where where) {
    begin_operation(where);
    ScreenBuffer& s = screen();
    // A repeated call still counts as an operation and can stop at a break, but picture and cursor
    // stay.
    if (s.mode_set) {
        return;
    }
    s.mode_set = true;
    blank_screen();
    s.row = 1;
    s.column = 1;
}

void clear_screen(Where where) {
    begin_operation(where);
    ScreenBuffer& s = screen();
    blank_screen();
    s.row = 1;
    s.column = 1;
    s.pen = Point{320, 240};
}

void set_color(int colour, Where where) {
    begin_operation(where);
    // The check throws before the assignment, so a refused number leaves the old colour.
    screen().colour = checked_colour(where, colour);
}

void locate(int row, int column, Where where) {
    begin_operation(where);
    // Both values are checked before either is stored, so a bad column does not move the row.
    // Column 81, which printing can reach, is refused here.
    if (row < 1 || row > text_rows) {
        argument_error(where, "row " + std::to_string(row) + " is not within 1-30");
    }
    if (column < 1 || column > text_columns) {
        argument_error(where, "column " + std::to_string(column) + " is not within 1-80");
    }
    screen().row = row;
    screen().column = column;
}

const std::uint8_t* screen_pixels() {
    return screen().pixels.data();
}
std::uint64_t screen_version() {
    return screen().version;
}

TextCell text_cell(int row, int column) {
    // Outside the grid the answer is a blank, unprinted cell, not a stop. Inside, row 2 column 3
    // is index 80 + 2 = 82.
    if (row < 1 || row > text_rows || column < 1 || column > text_columns) {
        return TextCell{};
    }
    return screen().cells[(row - 1) * text_columns + (column - 1)];
}

Point pen_position() {
    return screen().pen;
}
int current_text_colour() {
    return screen().colour;
}
int cursor_row() {
    return screen().row;
}
int cursor_column() {
    return screen().column;
}
