/*
 * Copies the screen's pixels and text cells into a value of its own, turning the 1-based rows and
 * columns into one row-by-row array.
 */
#include "platform/headless/headless.h"

#include <algorithm>

Snapshot capture_snapshot() {
    Snapshot snapshot;
    const std::uint8_t* pixels = screen_pixels();
    snapshot.pixels.assign(pixels, pixels + screen_width * screen_height);
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= text_columns; ++column) {
            snapshot.cells[(row - 1) * text_columns + column - 1] = text_cell(row, column);
        }
    }
    return snapshot;
}

std::string Snapshot::row_text(int row, int column, int length) const {
    std::string text;
    // Columns off the screen are dropped, not padded: column -1 with length 4 gives columns 1 and
    // 2.
    int last = std::min(text_columns, column + length - 1);
    for (int at = std::max(1, column); at <= last; ++at) {
        const TextCell& cell_here = cell(row, at);
        text += cell_here.printed ? static_cast<char>(cell_here.character) : ' ';
    }
    return text;
}
