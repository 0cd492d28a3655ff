// The characters of a text grid as text: 30 lines of 80 characters in UTF-8, each ended by a
// newline, a blank where nothing was printed. For the render tool's text file and the page's
// screen-reader mirror; `cell_at(row, column)` gives the cells (rows 1-30, columns 1-80).
#pragma once

#include "services/cp437.h"
#include "services/service_state.h"

#include <string>

template <typename CellAt> void append_grid_characters(std::string& text, CellAt cell_at) {
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= text_columns; ++column) {
            const TextCell& cell = cell_at(row, column);
            text += cell.printed ? cp437_to_utf8(cell.character) : " ";
        }
        text += '\n';
    }
}
