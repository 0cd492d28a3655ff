#include "text/texts.h"

const Texts dutch_texts = {
    .menu = {},

    .tilt = {},

    .terrestrial =
        {
            .north_pole = "Noordpool",
            .equator = "Evenaar",
            .south_pole = "Zuidpool",
            .earth = "Aarde",
            .horizon_sphere = "Horizonsfeer",
            .zenith = "Zenit",
            .latitude_circle = "Breedtecirkel",
            .prompt = "     ->   Verander alfa met + of -, increment met * of /, END=SPACE",
            .exit_message =
                "     ->   Druk tweemaal een toets...                                          ",
        },

    .celestial = {},

    .solar = {},
};
