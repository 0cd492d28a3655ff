// Menu key C: the latitude and vault dialogue, the eight stages with their pauses and key checks,
// and the closing screen with the chosen latitude.
#include "views/celestial_vault_state.h"
#include "views/views.h"

#include "services/services.h"
#include "text/edition.h"
#include "text/texts.h"

#include <cmath>
#include <string>

namespace celestial {

namespace {

const char* const short_signal = "l12o4d";
const char* const closing_signal = "l12o4dp12d";
const int prompt_colour = 11;

const CelestialTexts& text() {
    return texts().celestial;
}

// The text followed by blanks up to `width` characters, so that it covers a longer older one.
std::string padded(const char* text, std::size_t width) {
    std::string line = text;
    if (line.size() < width) {
        line.append(width - line.size(), ' ');
    }
    return line;
}

void print_stage_line() {
    locate(28, 1);
    set_color(prompt_colour);
    print_text_nl(padded(text().stage_line, 80));
    set_color(15);
}

float ask_latitude() {
    for (;;) {
        clear_screen();
        play(short_signal);
        locate(28, 1);
        set_color(prompt_colour);
        const float alfa = input_number(text().latitude_prompt, false);
        if (std::fabs(alfa) <= 90) {
            return alfa;
        }
    }
}

bool ask_vault() {
    play(short_signal);
    locate(28, 1);
    set_color(prompt_colour);
    const std::string answer = input_line(text().vault_question);
    return answer == "Y" || answer == "y";
}

// Stages 1 to 8 with the pauses after them, up to the end or to the confirmed early end.
void draw_stages(CelestialVaultState& state) {
    if (draw_horizon(state)) {
        return;
    }
    play(short_signal);
    sleep_or_key(3); // a key here is read by the next check
    draw_north_south_line(state);
    if (stage_pause()) {
        return;
    }
    draw_zenith_line();
    if (stage_pause()) {
        return;
    }
    draw_east_west_line(state);
    if (stage_pause()) {
        return;
    }
    draw_equator_meridian_line(state);
    if (stage_pause()) {
        return;
    }
    if (draw_equator(state)) {
        return;
    }
    sleep_or_key(3);
    draw_polar_axis(state);
    if (stage_pause()) {
        return;
    }
    if (draw_extreme_sun_paths(state)) {
        return;
    }
    sleep_or_key(3); // a key here is the first key of the closing screen
}

void show_closing_screen(float alfa) {
    locate(28, 1);
    set_color(prompt_colour);
    print_text_nl(padded(text().closing_prompt, 73));
    set_color(15);
    play(closing_signal);
    wait_key();
    locate(28, 1);
    set_color(12);
    print_text_nl(std::string(71, ' '));
    set_color(15);
    locate(2, 1);
    print_using(text().result_template, alfa);
    wait_key();
}

} // namespace

bool space_check() {
    if (poll_key() == " ") {
        return confirm_end();
    }
    return false;
}

bool stage_pause() {
    sleep_or_key(3);
    return space_check();
}

bool confirm_end() {
    play(short_signal);
    locate(28, 1);
    set_color(prompt_colour);
    print_text_nl(padded(text().confirmation_prompt, 65));
    set_color(15);
    const std::string key = wait_key();
    if (key == "Y" || key == "y") {
        return true;
    }
    print_stage_line();
    return false;
}

} // namespace celestial

void celestial_vault_view() {
    using namespace celestial;
    CelestialVaultState state;

    set_mode();
    state.alfa = ask_latitude();

    clear_screen();
    locate(19, 19);
    set_color(15);
    print_text_nl(text().observer_caption);
    draw_circle({300, 300}, 3, 15);

    state.vault_wanted = ask_vault();
    if (state.vault_wanted) {
        locate(4, 12);
        set_color(15);
        print_text_nl(text().vault_caption);
    }
    locate(19, 19);
    set_color(15);
    print_text_nl(std::string(12, ' '));
    locate(19, 3);
    print_text_nl(text().horizon_caption);
    print_stage_line();

    draw_stages(state);
    show_closing_screen(state.alfa);
}
