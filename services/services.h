// The operations through which the program draws, prints, reads keys, waits and plays tunes.
//
// Screen: 640 x 480 pixels in colours 0-15 (0 is the background), y grows downwards, with a text
// grid of 30 rows x 80 columns of 8 x 16-pixel cells painted over the same picture. Every number
// turned into a pixel, a colour or a radius is rounded to nearest, halves to even.
//
// These are plain procedures on one set of service state. They never touch a device: every wait,
// every key and every sound goes through the Backend (services/backend.h) that the program was
// started with. An argument outside the documented ranges stops the program with a message on
// standard error and a non-zero exit status.
//
// Every operation takes a trailing source location that defaults to its caller's; the Dutch
// edition uses it to report where Ctrl+Break stopped the program.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

using Where = std::source_location;

// A point in screen pixels; single precision, rounded only when it is drawn.
struct Point {
    float x = 0;
    float y = 0;
};

// "Draw in the colour chosen by the last set_color": a drawing given no colour.
struct CurrentColour {};
inline constexpr CurrentColour current_colour{};

// A drawing colour: a colour number 0-15, or the current colour.
class Colour {
  public:
    Colour(int number) : m_number(number) {}
    Colour(CurrentColour) : m_current(true) {}
    bool is_current() const { return m_current; }
    int number() const { return m_number; }

  private:
    int m_number = 0;
    bool m_current = false;
};

// --- Screen -------------------------------------------------------------------------------------

// Enters the 640 x 480, 16-colour mode: screen at colour 0, cursor at row 1 column 1. Changes
// nothing when the mode is already active.
void set_mode(Where where = Where::current());
// Screen to colour 0, cursor to row 1 column 1, pen to (320, 240).
void clear_screen(Where where = Where::current());
// Colour of following text and of drawings given no colour.
void set_color(int colour, Where where = Where::current());
// The next text starts at this row (1-30) and column (1-80).
void locate(int row, int column, Where where = Where::current());

// Each character paints a whole cell, foreground on colour 0, over any graphics; a character that
// would pass column 80 first goes to the next row.
void print_text(std::string_view text, Where where = Where::current());
// print_text, then column 1 of the next row. A new row below row 30 moves the whole picture up
// 16 pixels and blanks row 30.
void print_text_nl(std::string_view text, Where where = Where::current());
// The value formatted through the template (see format_using), then as print_text_nl.
void print_using(std::string_view format, float value, Where where = Where::current());

// One pixel; the pen moves there.
void plot_point(Point point, Colour colour, Where where = Where::current());
// A solid line, both ends drawn; the pen moves to `to`.
void draw_line(Point from, Point to, Colour colour, Where where = Where::current());
// A solid line from the pen; the pen moves to `to`.
void draw_line(Point to, Colour colour, Where where = Where::current());
// A whole circle, equal radius in x and y; the pen moves to the centre.
void draw_circle(Point centre, float radius, Colour colour, Where where = Where::current());
// An arc from `start` to `end` (radians, magnitude at most 2 pi; 2 pi itself accepted), angle a
// at (x + r cos a, y - r sin a). It runs counter-clockwise on the screen, through angle 0 when
// start is greater than end. The pen moves to the centre.
void draw_circle(Point centre, float radius, Colour colour, float start, float end,
                 Where where = Where::current());

// --- Keyboard, clock and input ------------------------------------------------------------------

// "" when no key is pending, else the oldest pending key, removed: one character, or "\0" plus
// the PC scan code for a special key.
std::string poll_key(Where where = Where::current());
// Waits for one key and returns it; no echo.
std::string wait_key(Where where = Where::current());
// Seconds since midnight in whole ticks of the 18.2 Hz clock; 0 again at midnight. A call that
// would return the same tick as the call just before it, with no other operation in between,
// first waits for the next tick.
float timer_seconds(Where where = Where::current());
// Waits round(18 n + n / 5) ticks. A key pressed meanwhile ends the wait and stays pending; a key
// pending beforehand does not shorten it.
void sleep_or_key(float seconds, Where where = Where::current());
// Lets `seconds` of program time pass, keys or not; keys stay pending. Paces animations.
void wait_seconds(float seconds, Where where = Where::current());

// Prints the prompt at the cursor, then "? " when asked; reads an edited, echoed line; moves to
// the next row. The line must be one decimal number (blanks around it, sign, fraction, exponent;
// empty gives 0); otherwise "Redo from start" on the next row ("Overflow" on its own row first
// when it does not fit a float), the prompt again on the row after, and a new line is read.
float input_number(std::string_view prompt, bool add_question_mark, Where where = Where::current());
// Prints the prompt unchanged, reads an edited, echoed line ended by Enter, moves to the next row
// and returns every character typed.
std::string input_line(std::string_view prompt, Where where = Where::current());

// --- Sound and the end --------------------------------------------------------------------------

// Plays a music-macro tune (l, o, <, >, a-g, p) and returns when all of it has sounded.
void play(std::string_view tune, Where where = Where::current());

// Ends the program with exit status 0.
[[noreturn]] void end_program(Where where = Where::current());
