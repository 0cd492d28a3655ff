// What the backends, the render tool and the tests see of the services: the picture and the text
// grid to present or inspect, the key queue to feed, and the start and end of a program run.
#pragma once

#include "services/backend.h"
#include "services/services.h"

#include <cstdint>
#include <string>

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
inline constexpr int text_rows = 30;
inline constexpr int text_columns = 80;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;
// Keys that can wait unread, as in a PC's keyboard buffer; further keys are dropped.
inline constexpr int key_queue_capacity = 15;

// Starts the services afresh on this backend, as at the start of a run: mode not yet set, screen
// at colour 0, every queue and tune setting at its start value. With break_key_stops, Ctrl+Break
// stops the program at the next operation.
void start_services(Backend& backend, bool break_key_stops);

// --- The picture --------------------------------------------------------------------------------

// 640 x 480 colour numbers, row by row.
const std::uint8_t* screen_pixels();
// Changes whenever a pixel may have changed (a backend presents when it differs from the last).
std::uint64_t screen_version();

struct TextCell {
    unsigned char character = ' '; // code page 437 byte last printed in the cell
    std::uint8_t colour = 0;       // the colour it was printed in
    bool printed = false;          // false: nothing printed since the cell was last blanked
};
// Row 1-30, column 1-80.
TextCell text_cell(int row, int column);

// Where typing goes while a line is being read, for the presented frame only; never part of the
// picture itself.
struct InputCursor {
    bool active = false;
    int row = 1;
    int column = 1;
    int colour = 15;
};
InputCursor input_cursor();
// How many typed lines have been begun since the program started, each one asked again counting
// anew: a page can tell a question asked again from one still waiting, also where the screen
// looks the same.
std::uint64_t line_inputs_begun();

// For tests and tools: the pen, the current colour and the cursor.
Point pen_position();
int current_text_colour();
int cursor_row();
int cursor_column();

// --- Input --------------------------------------------------------------------------------------

// Adds a key (one character, or "\0" plus a scan code); false, and the key dropped, when the queue
// already holds key_queue_capacity keys.
bool push_key(std::string key);
bool key_queue_empty();
// How many keys wait unread, and the one at `index` (0 the oldest): what a recorder of the run
// reads to learn which keys a backend call brought. Reading them changes nothing.
std::size_t keys_unread();
const std::string& unread_key(std::size_t index);
// How many keys have arrived since start_services, also those dropped on a full queue: the waits
// that a key ends compare it before and after.
std::uint64_t keys_arrived();
// Ctrl+Break was pressed.
void press_break();
// A Ctrl+Break that stops the program has been pressed and not yet acted on.
bool break_pending();
// The program waits for a key now, and only for one (a key wait, or a typed line waiting for its
// next key): what a backend's wait_until is for while this holds. A poll asks for one too.
bool waiting_for_key();

// --- The end of a run ---------------------------------------------------------------------------

// Thrown through the program when it ends: by end_program (status 0), by an argument out of range
// or by Ctrl+Break (non-zero), or by a backend that stops the run. Caught only where the run was
// started.
struct ProgramExit {
    int status = 0;
};

// Writes the message on standard error and ends the run with a non-zero status.
[[noreturn]] void stop_program(const std::string& message);
