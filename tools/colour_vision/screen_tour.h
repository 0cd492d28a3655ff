// Every screen of every view, run on the headless backend: the menu in both blink phases, its exit
// question and the tilt setting; the terrestrial view over its whole range of alfa; the celestial
// vault and the solar paths for latitudes -90 to 90 in steps of 10 at tilts 0, 23.5 and 90, with
// and without the vault, and the solar paths' sweeps through whole cycles. Each picture the
// backend presents is one screen. The edition changes the texts only, never a colour.
#pragma once

#include "tools/colour_vision/palette_rules.h"

#include <functional>
#include <string>
#include <vector>

namespace colour_vision {

// One stretch of the tour: a key script typed into the program from its start.
struct TourLeg {
    std::string name; // "celestial_tilt_23_5"
    std::string keys;
};

std::vector<TourLeg> tour_legs();

// Which colours the leg's screens show together, run on `program` (run_program) in the edition
// that is linked or selected.
ColourCompany colours_together(const TourLeg& leg, const std::function<void()>& program);

} // namespace colour_vision
