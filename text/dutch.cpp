#include "text/texts.h"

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
