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

    .celestial = {},

    .solar = {},
};
