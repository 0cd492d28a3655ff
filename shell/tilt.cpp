// The tilt setting: asks for the inclination between the equator and the ecliptic.
#include "services/run_values.h"
#include "services/services.h"
#include "shell/shell.h"
#include "text/edition.h"
#include "text/texts.h"

void ask_tilt() {
    for (;;) {
        clear_screen();
        set_color(11);
        play("o4l12d");
        locate(10, 10);
        const float candidate = input_number(texts().tilt.prompt, false);
        // Out of range: the whole dialogue again, without a message.
        if (candidate >= 0 && candidate <= 90) {
            tilt = candidate;
            return;
        }
    }
}
