#include "text/texts.h"

const Texts english_texts = {
    .menu =
        {
            .title = "Solvardo",
            .description =
                {
                    "       = Terrestrial Latitudes. This menu shows a section of the earth",
                    "                        and of the circle corresponding to a given",
                    "                        latitude. Also, characteristic orientations",
                    "                        in the celestial vault for an observer on",
                    "                        this latitude circle.",
                    "",
                    "       = Celestial vault and horizon. A 3-D picture of these,",
                    "                        including the positions of the polar axis",
                    "                        and the equator plane, for an observer on a",
                    "                        given latitude. Finally, the sun's extreme",
                    "                        summer and winter trajectories as seen there.",
                    "",
                    "       = Solar paths.   Seasonal movement of daily sun trajectories.",
                    "                        Shown on a section of the celestial vault",
                    "                        for a given latitude. The visible extremes",
                    "                        are shown 3D in the previous menu.",
                    "",
                    "       = Change inclination equator-ecliptica.",
                    "                        Default=23.5=Earth. Choose between 0 (= no",
                    "                        seasons) and 90 (equiv. Uranus=82)",
                },
            .credit = "Solvardo 1.0, GNU GPL v2+",
            .key_prompt = "Choose > (SPACE = END)",
            .sure_to_end = "     -> Sure ? (SPACE=END)          ",
        },

    .tilt =
        {
            .prompt = "-> Inclination equator-ecliptica (0-90)? ",
        },

    .terrestrial = {},

    .celestial = {},

    .solar = {},
};
