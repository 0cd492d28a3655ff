// The main menu screen, its blinking key column and the confirmation before the program ends.
#include "services/services.h"
#include "shell/shell.h"
#include "text/edition.h"
#include "text/texts.h"

#include <string>

namespace {

constexpr const char* menu_tune = "l21o3c<b>cdl12c";
constexpr const char* exit_tune = "l12o4dp12d";
constexpr int blink_on_colour = 11;
constexpr int blink_off_colour = 5;
constexpr float blink_phase_seconds = 0.5f;
constexpr float seconds_per_day = 86400;

std::string menu_key;
int blink_colour = blink_on_colour;
float blink_start = 0;

// The key column: a label before each paragraph and the key prompt, all in the blink colour.
void print_key_column() {
    set_color(blink_colour);
    locate(5, 1);
    print_text_nl("   T >");
    locate(11, 1);
    print_text_nl("   C >");
    locate(17, 1);
    print_text_nl("   S >");
    locate(22, 1);
    print_text_nl("   A >");
    locate(28, 1);
    print_text_nl(texts().menu.key_prompt);
}

// Seconds since the phase began; the clock falls back to 0 at midnight, so a phase that spans
// midnight counts on across it.
float seconds_since_blink_start() {
    float elapsed = timer_seconds() - blink_start;
    if (elapsed < 0) {
        elapsed += seconds_per_day;
    }
    return elapsed;
}

} // namespace

void draw_menu() {
    const MenuTexts& menu = texts().menu;
    clear_screen();
    set_color(11);
    locate(1, 25);
    print_text_nl(menu.title);
    set_color(15);
    print_text_nl("");
    print_text_nl("");
    print_text_nl("");
    for (const char* line : menu.description) {
        print_text_nl(line);
    }
    set_color(10);
    locate(28, 50);
    print_text_nl(menu.credit);
    play(menu_tune);
}

std::string wait_menu_key() {
    menu_key = "";
    blink_colour = blink_on_colour;
    while (menu_key.empty()) {
        print_key_column();
        blink_start = timer_seconds();
        while (seconds_since_blink_start() < blink_phase_seconds) {
        }
        menu_key = poll_key();
        blink_colour = blink_colour == blink_on_colour ? blink_off_colour : blink_on_colour;
    }
    return menu_key;
}

void confirm_exit() {
    play(exit_tune);
    locate(28, 1);
    set_color(11);
    print_text_nl(texts().menu.sure_to_end);
    menu_key = wait_key();
    if (menu_key == " ") {
        set_color(15);
        end_program();
    }
}
