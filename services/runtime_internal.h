// Shared between the runtime, keyboard, clock, line-input and tune files; the screen files and
// the program never need it.
#pragma once

#include "services/service_state.h"

#include <cstdint>

// How many operations have begun since start_services (begin_operation counts them).
std::uint64_t operations_begun();

// Stops the program when Ctrl+Break was pressed and the edition honours it; the long waits call
// it while they wait so that the break does not have to wait for them.
void stop_if_break_pressed(const Where& where);

// Hands the wait to the backend (until the deadline or an input). Every wait of the services goes
// through here, so that the paced steps of wait_seconds can tell whether anything else waited.
void backend_wait_until(std::int64_t deadline_us);

// Waits until the clock reaches the deadline. Keys that arrive meanwhile stay pending; a Ctrl+Break
// stops the program in the wait, also one that arrives as the wait ends.
void wait_for_deadline(std::int64_t deadline_us, const Where& where);

// Marks a wait for a key for as long as it lives (waiting_for_key), also when the wait ends the
// run.
struct KeyWait {
    KeyWait();
    ~KeyWait();
    KeyWait(const KeyWait&) = delete;
    KeyWait& operator=(const KeyWait&) = delete;
};

// Where typing goes while a line is read (inactive otherwise).
void set_input_cursor(const InputCursor& cursor);

// The start values of each service file's state, for start_services.
void reset_keyboard();
void reset_clock();
void reset_tune_settings();
void reset_input_cursor();
