/*
 * Fills the English text table as one constant aggregate, grouped by screen; the celestial view,
 * for one, reads its group through texts(). Nothing here measures or pads, so blanks inside the
 * strings are layout: a shorter text printed over a longer one leaves the old tail on the screen.
 * The celestial view pads stage_line, confirmation_prompt and closing_prompt itself, to 80, 65 and
 * 73 characters, but never cuts a longer text. Other texts, such as sure_to_end and exit_message,
 * carry their own trailing blanks, and trimming those would uncover the prompt beneath.
 */
#include "text/texts.h"

// Designated initializers must keep the member order of Texts, and a member left out becomes a
// null pointer, not an empty string. The description fills its 20 rows exactly: paragraphs of 5,
// 5, 4 and 3 lines plus 3 empty ones. A further line would not compile, and a missing one would
// leave a null at the end. A hex escape takes in every hex digit after it, so the blank behind
// \xF8 also ends the escape. In the result template two digits before the point suffice, because
// ask_latitude accepts no magnitude above 90. The 33 characters of end_hint reach past the 21 that
// key_hint uses before its blanks.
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
