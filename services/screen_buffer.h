// The screen's state, shared by the screen service files: the picture, the text grid, the cursor,
// the colour and the pen.
#pragma once

#include "services/picture_view.h"
#include "services/service_state.h"

#include <array>
#include <cstdint>

struct ScreenBuffer {
    std::array<std::uint8_t, screen_width * screen_height> pixels{};
    std::array<TextCell, text_rows * text_columns> cells{};
    int row = 1;
    // Column 81: the last text ended in column 80; the next character goes to the next row first.
    int column = 1;
    int colour = 15;
    Point pen{320, 240};
    bool mode_set = false;
    std::uint64_t version = 0;

    MutablePictureView picture() { return MutablePictureView(pixels.data()); }
};

ScreenBuffer& screen();

// Marks the picture as changed, for the backend to present it.
inline void mark_picture_changed() {
    ++screen().version;
}

inline void put_pixel(int x, int y, int colour) {
    if (x >= 0 && x < screen_width && y >= 0 && y < screen_height) {
        screen().picture().at(x, y) = static_cast<std::uint8_t>(colour);
    }
}

// The picture at colour 0, every text cell blank.
void blank_screen();

// The checks that every screen operation applies to its arguments; each stops the program through
// argument_error when the value is out of range.
int checked_colour(const Where& where, int colour);
// Rounded to nearest, halves to even; within -32768 ... 32767.
int checked_coordinate(const Where& where, float value);
