#include "tools/colour_vision/screen_tour.h"

#include "platform/headless/headless.h"

#include <stdexcept>

namespace colour_vision {

namespace {

const char* const tilts[] = {"0", "23.5", "90"};

std::string tilt_name(std::string tilt) {
    for (char& character : tilt) {
        character = character == '.' ? '_' : character;
    }
    return tilt;
}

std::string repeated(const std::string& keys, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += keys;
    }
    return text;
}

// The menu redraws itself after each visit; the pause lets its tune end and both blink phases show.
const std::string back_at_menu = "{WAIT 3}";

std::string set_tilt(const std::string& tilt) {
    return "a" + tilt + "{ENTER}" + back_at_menu;
}

} // namespace

std::vector<TourLeg> tour_legs() {
    std::vector<TourLeg> legs;
    // Not a number first: the tilt prompt answers it on the next row.
    legs.push_back({"menu", back_at_menu + " x" + back_at_menu +
                                "a{WAIT 1}q{ENTER}{WAIT 1}23.5{ENTER}" + back_at_menu});
    // From 53 down to -90 and up to 90 in steps of 1; the step changed once each way.
    legs.push_back({"terrestrial", "t{WAIT 1}" + repeated("-", 143) + repeated("+", 180) +
                                       "*{WAIT 1}/{WAIT 1} {WAIT 1}x{WAIT 1}x" + back_at_menu});
    for (const char* tilt : tilts) {
        std::string celestial = set_tilt(tilt);
        for (int latitude = -90; latitude <= 90; latitude += 10) {
            for (const char* vault : {"y", "n"}) {
                // Eight stages with their pauses, then the closing screen's two keys.
                celestial += "c" + std::to_string(latitude) + "{ENTER}{WAIT 1}" + vault +
                             "{ENTER}{WAIT 40}x{WAIT 1}x" + back_at_menu;
            }
        }
        legs.push_back({"celestial_tilt_" + tilt_name(tilt), celestial});

        // A sweep steps 0.2 degrees each 1/60 second from -tilt to tilt and back, then the
        // section is drawn again.
        const std::string sweep_seconds = std::to_string(int(std::stof(tilt) * 4 / 0.2 / 60) + 3);
        std::string solar = set_tilt(tilt) + "s{WAIT 1}";
        for (int latitude = -90; latitude <= 90; latitude += 10) {
            solar += std::to_string(latitude) + "{ENTER}{WAIT " + sweep_seconds + "}x{WAIT 1}";
        }
        legs.push_back(
            {"solar_tilt_" + tilt_name(tilt), solar + "99{ENTER}{WAIT 2}x" + back_at_menu});
    }
    return legs;
}

ColourCompany colours_together(const TourLeg& leg, const std::function<void()>& program) {
    ColourCompany company;
    PictureColours colours;
    RunOptions options;
    options.keys = leg.keys;
    options.max_us = std::int64_t{1'000'000} * 1'000'000;
    options.on_present = [&](const std::uint8_t* pixels, std::int64_t) {
        company.add_screen(colours.next(pixels));
    };
    const RunResult result = run_headless(program, options);
    // Every leg ends back at the menu; one that does not has lost its way among the screens.
    RunOptions at_start;
    at_start.keys = back_at_menu;
    const Snapshot menu = run_headless(program, at_start).final;
    bool at_menu = result.end == RunEnd::script_done;
    for (int row = 1; row <= 30; ++row) {
        at_menu = at_menu && result.final.row_text(row) == menu.row_text(row);
    }
    if (!at_menu) {
        throw std::runtime_error("the tour's leg " + leg.name + " did not end at the menu");
    }
    company.add_screen(colours_in(result.final.pixels.data()));
    return company;
}

} // namespace colour_vision
