#include "text/texts.h"

const Texts dutch_texts = {
    .menu = {},

    .tilt = {},

    .terrestrial = {},

    .celestial =
        {
            .latitude_prompt = "     ->   Geef breedtegraad alfa op (-90 -> 90) :",
            .observer_caption = "Waarnemer...",
            .vault_question = "     ->   Hemelgewelf tekenen (Y=ja) ",
            .vault_caption = "Hemelgewelf",
            .horizon_caption = "Horizon",
            .stage_line = "     ->   volgende fase = een toets ; END = SPACE",
            .confirmation_prompt = "     ->   Zeker ? (Y = ja, andere toets = doorgaan)",
            .closing_prompt = "     ->   Druk tweemaal een toets...",
            .result_template = "                           > Breedtegraad : +##.##\xF8 <",
            .north = "Noord",
            .south = "Zuid",
            .east = "Oost",
            .west = "West",
            .zenith = "Zenit",
            .equator_plane = "Equatorvlak",
            .polar_axis = "Poolsteras",
            .south_mark = "(Zuid)",
            .sun_paths_label = "Uiterste zonnebanen",
        },

    .solar = {},
};
