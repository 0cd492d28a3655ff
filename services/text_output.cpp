// Text on the picture: each character paints its whole 8 x 16 cell; rows scroll at the bottom.
#include "services/format_using.h"
#include "services/internal.h"
#include "services/screen_buffer.h"

#include <algorithm>
#include <cstdint>

namespace {

// The glyph of byte c starts at c * 16, one byte per pixel row, so 'A' (65) starts at 1040.
const std::uint8_t font[256 * cell_height] = {
#include "services/font8x16.inc"
};

// The whole picture and the text grid up one row; row 30 blank.
void scroll_up() {
    ScreenBuffer& s = screen();
    const int row_pixels = cell_height * screen_width;
    // Source and destination overlap; std::copy allows this because the destination begins before
    // the source.
    std::copy(s.pixels.begin() + row_pixels, s.pixels.end(), s.pixels.begin());
    std::fill(s.pixels.end() - row_pixels, s.pixels.end(), 0);
    std::copy(s.cells.begin() + text_columns, s.cells.end(), s.cells.begin());
    std::fill(s.cells.end() - text_columns, s.cells.end(), TextCell{});
    mark_picture_changed();
}

void next_row() {
    ScreenBuffer& s = screen();
    s.column = 1;
    // The row stays within 1-30: on row 30 the contents move up instead of the cursor moving down.
    if (s.row == text_rows) {
        scroll_up();
    } else {
        ++s.row;
    }
}

void paint_cell(int row, int column, unsigned char character, int colour) {
    ScreenBuffer& s = screen();
    const std::uint8_t* glyph = &font[character * cell_height];
    const int left = (column - 1) * cell_width;
    const int top = (row - 1) * cell_height;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            // Bit 7 is the cell's leftmost pixel; unlit pixels are written as 0, which erases
            // whatever was there.
            const bool lit = (glyph[y] >> (7 - x)) & 1;
            s.picture().at(left + x, top + y) = static_cast<std::uint8_t>(lit ? colour : 0);
        }
    }
    s.cells[(row - 1) * text_columns + (column - 1)] =
        TextCell{character, static_cast<std::uint8_t>(colour), true};
}

void put_text(std::string_view text) {
    ScreenBuffer& s = screen();
    for (const char c : text) {
        // Wrapping waits for a further character: 80 characters from column 1 leave column 81, and
        // print_text_nl then advances one row, not two.
        if (s.column > text_columns) {
            next_row();
        }
        // Without the cast, bytes above 127 would be negative where char is signed and index
        // before the font.
        paint_cell(s.row, s.column, static_cast<unsigned char>(c), s.colour);
        ++s.column;
    }
    mark_picture_changed();
}

} // namespace

void print_text(std::string_view text, Where where) {
    // Comes before any painting, since a pending break throws from here.
    begin_operation(where);
    put_text(text);
}

void print_text_nl(std::string_view text, Where where) {
    begin_operation(where);
    put_text(text);
    next_row();
}

void print_using(std::string_view format, float value, Where where) {
    begin_operation(where);
    // Calling put_text rather than print_text_nl keeps this a single counted operation.
    put_text(format_using(format, value));
    next_row();
}
