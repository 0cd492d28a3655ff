#include "text/texts.h"

const Texts dutch_texts = {
    .menu = {},

    .tilt = {},

    .terrestrial = {},

    .celestial = {},

    .solar =
        {
            .latitude_template = "Breedtegraad alfa :+##.##",
            .key_hint = "  ->   Druk op een toets...         ",
            .summer_north = "Zomer noord, winter zuid",
            .winter_north = "Winter noord, zomer zuid",
            .pole_label_start = "Hemelpoolas ",
            .pole_label_north_piece = "noord, ",
            .pole_label_south_piece = "zuid",
            .pole_label_north = "Hemelpoolas noord",
            .pole_label_south = "Hemelpoolas zuid",
            .equator = "Hemelequator",
            .zenith = "Zenit",
            .south = "Zuid",
            .north = "Noord",
            .end_hint = "    (Kies alfa > +/-90\xF8 voor END)",
            .prompt = "  ->   Nieuwe waarde  ",
            .press_key_hint = "     ->   Druk een toets...",
        },
};
