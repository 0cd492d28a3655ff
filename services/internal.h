// Shared between the service files; the program never includes it.
#pragma once

#include "services/backend.h"
#include "services/services.h"

#include <string>

// The backend of the run (start_services).
Backend& backend();

// Every operation calls this first: it stops the program when Ctrl+Break was pressed and the
// edition honours it, and it marks that an operation ran (timer_seconds waits for the next tick
// only when nothing else ran since its last call).
void begin_operation(const Where& where);

// Stops the program: an argument out of range, with the operation's caller named.
[[noreturn]] void argument_error(const Where& where, const std::string& what);

// The screen's part of start_services.
void reset_screen();
