#include "platform/web/page_bridge.h"

#include "services/backend.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// Each is one call into the page's script, which owns the canvas, the sound and the timers.

EM_JS(void, page_present_frame, (), { SolvardoPage.present(); });

EM_JS(int, page_canvas_width, (), { return SolvardoPage.canvasSize()[0]; });
EM_JS(int, page_canvas_height, (), { return SolvardoPage.canvasSize()[1]; });

// The page reads the canvas's pixels straight from the program's memory, which may have moved
// since the last call (grown for a larger canvas).
EM_JS(void, page_canvas_area_changed,
      (const std::uint8_t* rgba, int width, int height, int x, int y, int area_width,
       int area_height),
      {
          SolvardoPage.canvasChanged(HEAPU8.buffer, rgba, width, height, x, y, area_width,
                                     area_height);
      });

EM_JS(void, page_allow_sound, (), { SolvardoPage.allowSound(); });

EM_JS(void, page_play_sound_at_rate, (const std::int16_t* samples, int count, int rate),
      { SolvardoPage.playSound(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate); });

EM_JS(void, page_toggle_full_screen, (), { SolvardoPage.toggleFullScreen(); });

// Asyncify keeps the program's stack while the browser runs; the build lists this function among
// the ones that may sleep.
EM_JS(void, page_sleep, (double ms),
      { Asyncify.handleSleep(function(wakeUp) { SolvardoPage.sleep(ms, wakeUp); }); });

EM_JS(void, page_wake, (), { SolvardoPage.wake(); });

EM_JS(void, page_program_ended, (int status), { SolvardoPage.programEnded(status); });
EM_JS(void, page_line_input_begun, (int row), { SolvardoPage.lineInputBegun(row); });
EM_JS(int, page_colour_safe, (), { return SolvardoPage.colourSafe(); });

PageCanvasSize page_canvas_size() {
    return {page_canvas_width(), page_canvas_height()};
}

void page_canvas_changed(const std::uint8_t* rgba, int width, int height, const PageArea& area) {
    page_canvas_area_changed(rgba, width, height, area.x, area.y, area.width, area.height);
}

void page_play_sound(const std::int16_t* samples, int count) {
    page_play_sound_at_rate(samples, count, sound_sample_rate_hz);
}
