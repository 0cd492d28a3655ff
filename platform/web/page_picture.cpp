// The picture as the program drew it, for the page's print: colour numbers, without what the page
// only shows over it (the blinking cursor of a typed line, in whichever phase it is). Called while
// the program sleeps, between its steps.

#include "services/service_state.h"

#include <emscripten/emscripten.h>

#include <cstdint>

extern "C" {

// The 640 x 480 colour numbers (0 to 15), row by row, in the program's memory: valid until the
// program runs on.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* solvardo_picture_colours() {
    return screen_pixels();
}
}
