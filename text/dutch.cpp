/*
 * Supplies the Dutch wording of the program as one constant Texts object, grouped by the part of
 * the program that shows it. There is no logic here: an Edition holds a reference to a Texts, and
 * callers reach the wording through texts() in text/edition.h. Because only a reference is kept,
 * the object has to last for the whole run, which its place at namespace scope gives it.
 * Characters outside ASCII are written as code page 437 bytes, \x89 for e with diaeresis and \xF8
 * for the degree sign, so each takes one character position.
 */
#include "text/texts.h"

// Designated initialisers must follow the order in which Texts declares its members, and a member
// left out is filled with its default without an error. In the description each comma ends a row,
// and "" is an empty row. The row with \x89 is two literals without a comma between them, which
// the compiler joins; a comma there would make an extra row. The break also ends the hex escape,
// which would otherwise absorb a following letter from a to f. Blanks at either end of a text are
// part of it, so trimming them changes its width.
const Texts dutch_texts = {
    .menu =
        {
            .title = "Solvardo",
            .description =
                {
                    "       = Breedtegraden. Dit programma toont een doorsnede van de",
                    "                        aarde en een breedtecirkel voor een bepaalde",
                    "                        breedtegraad, met aanduiding van karakteristieke",
                    "                        ori\x89"
                    "ntaties van het hemelgewelf voor een",
                    "                        waarnemer op deze breedtecirkel.",
                    "",
                    "       = Hemelgewelf en horizon. Een 3D-beeld van het",
                    "                        hemelgewelf en de horizon, met de posities",
                    "                        van poolas en equatorvlak, voor een waarnemer",
                    "                        op een bepaalde breedtegraad. Tevens uiterste",
                    "                        zomer- en winterbaan van de zon.",
                    "",
                    "       = Dagbanen zon, en hun seizoenevolutie. Een doorsnede van",
                    "                        het hemelgewelf voor een bepaalde breedtegraad,",
                    "                        en van het seizoensverloop van de dagelijkse",
                    "                        zonnebaan...",
                    "",
                    "       = Andere hellingshoek evenaar-ecliptica.",
                    "                        Default=23.5=Aarde. Kies tussen 0 (=geen",
                    "                        seizoenen) en 90 (equiv. Uranus=82)",
                },
            .credit = "Solvardo 1.0, GNU GPL v2+",
            .key_prompt = "Kies >  (SPATIE = END)",
            .sure_to_end = "     -> Zeker? (SPATIE=END)         ",
        },

    .tilt =
        {
            .prompt = "-> Hellingshoek evenaar-ecliptica (0-90)? ",
        },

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
