// Start-up and the main menu loop: the program's entry point and its only loop.
#include "services/run_values.h"
#include "services/services.h"
#include "shell/shell.h"
#include "views/views.h"

#include <cmath>
#include <string>

void run_program() {
    tilt = 23.5f;
    pi = 4 * std::atan(1.0f);
    set_mode();
    clear_screen();

    draw_menu();
    for (;;) {
        const std::string key = wait_menu_key();
        if (key == " ") {
            confirm_exit();
        } else if (key == "t" || key == "T") {
            clear_screen();
            terrestrial_latitudes_view();
        } else if (key == "c" || key == "C") {
            clear_screen();
            celestial_vault_view();
        } else if (key == "s" || key == "S") {
            clear_screen();
            solar_paths_view();
        } else if (key == "a" || key == "A") {
            ask_tilt(); // clears the screen itself
        } else {
            continue; // a key that leads nowhere: blink on, no redraw
        }
        draw_menu();
    }
}
