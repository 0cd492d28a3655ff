#include "text/texts.h"

const Texts english_texts = {
    .menu = {},

    .tilt = {},

    .terrestrial = {},

    .celestial = {},

    .solar =
        {
            .latitude_template = "Latitude     alfa :+##.##",
            .key_hint = "  ->   Press a key...               ",
            .summer_north = "Summer north, winter south",
            .winter_north = "Winter north, summer south",
            .pole_label_start = "Celestial pole ",
            .pole_label_north_piece = "north, ",
            .pole_label_south_piece = "south",
            .pole_label_north = "Celestial pole north",
            .pole_label_south = "Celestial pole south",
            .equator = "Celestial equator",
            .zenith = "Zenith",
            .south = "South",
            .north = "North",
            .end_hint = "  (Choose alfa > +/-90\xF8 for  END)",
            .prompt = "  ->   New value :    ",
            .press_key_hint = "     ->   Press a key...   ",
        },
};
