#include "text/texts.h"

const Texts english_texts = {
    .menu = {},

    .tilt = {},

    .terrestrial =
        {
            .north_pole = "North Pole",
            .equator = "Equator",
            .south_pole = "South Pole",
            .earth = "Earth",
            .horizon_sphere = "Horizon sphere",
            .zenith = "Zenith",
            .latitude_circle = "Latitude circle",
            .prompt = "     ->   Modify alfa with + or -, increment with * or /, END=SPACE",
            .exit_message =
                "     ->   Press twice a key...                                                ",
        },

    .celestial = {},

    .solar = {},
};
