#include "text/texts.h"

const Texts english_texts = {
    .menu = {},

    .tilt = {},

    .terrestrial = {},

    .celestial =
        {
            .latitude_prompt = "     ->   Choose latitude alfa     (-90 -> 90) : ",
            .observer_caption = "Observer....",
            .vault_question = "     -> Draw celestial vault? (Y=yes) ",
            .vault_caption = "Celestial vault",
            .horizon_caption = "Horizon",
            .stage_line = "     ->   next stage = a key ; END = SPACE",
            .confirmation_prompt = "     ->   Sure  ? (Y = yes, other key = continue)",
            .closing_prompt = "     ->   Press twice a key...",
            .result_template = "                           > Latitude :     +##.##\xF8 <",
            .north = "North",
            .south = "South",
            .east = "East",
            .west = "West",
            .zenith = "Zenith",
            .equator_plane = "Equator plane",
            .polar_axis = "Polar axis",
            .south_mark = "(South)",
            .sun_paths_label = "Extreme sun paths",
        },

    .solar = {},
};
