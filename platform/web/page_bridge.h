// The few things the program asks of the page it runs in (solvardo-page.js does them): show a
// frame, sound samples, switch to full screen, sleep until woken, and say that the run is over.
#pragma once

#include <cstdint>

extern "C" {

// Shows on the canvas what page_canvas_changed has handed over since the last frame.
void page_present_frame();
// Lets sound start: browsers hold it back until the user has pressed a key or clicked.
void page_allow_sound();
void page_toggle_full_screen();
// Hands control back to the browser for `ms` milliseconds, or until page_wake; the program's
// stack is kept meanwhile (Asyncify), and the keyboard's events are handled in that time.
void page_sleep(double ms);
// Ends the current page_sleep as soon as the event being handled is done.
void page_wake();
void page_program_ended(int status);
// A typed line begins on `row` (1 to 30): a question, or one asked again.
void page_line_input_begun(int row);
// 1 when the page's choice is the colour-safe palette, 0 for the standard one.
int page_colour_safe();
}

// The canvas's size in its own pixels, as the page's fit has made it.
struct PageCanvasSize {
    int width = 0;
    int height = 0;
};
PageCanvasSize page_canvas_size();

// A rectangle of the canvas's pixels.
struct PageArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// `area` of the canvas's pixels (`width` x `height` of red, green, blue and alpha bytes at `rgba`)
// has changed; the page puts it on the canvas at the display's next frame.
void page_canvas_changed(const std::uint8_t* rgba, int width, int height, const PageArea& area);

// Sounds mono 16-bit samples at the program's sample rate, now.
void page_play_sound(const std::int16_t* samples, int count);
