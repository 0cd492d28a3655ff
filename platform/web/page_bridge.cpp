#include "platform/web/page_bridge.h"

#include "services/backend.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// Each is one call into the page's script, which owns the canvas, the sound and the timers.

EM_JS(void, page_present_frame, (const std::uint8_t* rgba),
      { SolvardoPage.present(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4)); });

EM_JS(void, page_allow_sound, (), { SolvardoPage.allowSound(); });

EM_JS(void, page_play_sound_at_rate, (const std::int16_t* samples, int count, int rate),
      { SolvardoPage.playSound(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate); });

EM_JS(void, page_toggle_full_screen, (), { SolvardoPage.toggleFullScreen(); });

// Asyncify keeps the program's stack while the browser runs; the build lists this function among
// the ones that may sleep.
EM_JS(void, page_sleep, (double ms),
      { Asyncify.handleSleep(function(wakeUp) { SolvardoPage.sleep(ms).then(wakeUp); }); });

EM_JS(void, page_wake, (), { SolvardoPage.wake(); });

EM_JS(void, page_program_ended, (int status), { SolvardoPage.programEnded(status); });
EM_JS(void, page_line_input_begun, (int row), { SolvardoPage.lineInputBegun(row); });
EM_JS(int, page_colour_safe, (), { return SolvardoPage.colourSafe(); });

void page_play_sound(const std::int16_t* samples, int count) {
    page_play_sound_at_rate(samples, count, sound_sample_rate_hz);
}
