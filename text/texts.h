// The texts the program prints, one table per edition, made from text/po/<code>.po.
// Code page 437 bytes: the degree sign is "\xF8", the Dutch "e" with diaeresis "\x89".
#pragma once

// Rows of the menu's description, from row 5 to row 24.
inline constexpr int menu_description_rows = 20;

struct MenuTexts {
    // Main menu and exit confirmation.
    const char* title; // row 1, from column 25
    // Rows 5-24, each printed from column 1: a paragraph's first line begins with 7 blanks, the
    // others with 24; "" is an empty line.
    const char* description[menu_description_rows];
    const char* credit;      // row 28 from column 50, 25 characters, the same in both editions
    const char* key_prompt;  // row 28 from column 1, 22 characters, blinks with the key labels
    const char* sure_to_end; // row 28 from column 1, 36 characters, covers the key prompt
};

struct TiltTexts {
    // Tilt setting.
    const char* prompt; // row 10 from column 10; ends in "? " itself
};

struct TerrestrialTexts {
    // Terrestrial latitudes view: the legend, each label printed in the colour of what it names.
    const char* north_pole;
    const char* equator;
    const char* south_pole;
    const char* earth;
    const char* horizon_sphere;
    const char* zenith;
    const char* latitude_circle;
    // Row 28 while the figure is shown.
    const char* prompt;
    // Row 28 on leaving; 78 characters, so that it covers the prompt completely.
    const char* exit_message;
};

struct CelestialTexts {
    // Celestial vault view. The prompts on row 28 are padded with blanks by the view itself.
    const char* latitude_prompt;
    const char* observer_caption;
    const char* vault_question;
    const char* vault_caption;
    const char* horizon_caption;
    const char* stage_line;
    const char* confirmation_prompt;
    const char* closing_prompt;
    const char* result_template; // print_using template for the latitude
    // Direction labels at the ends of the north-south and east-west lines.
    const char* north;
    const char* south;
    const char* east;
    const char* west;
    const char* zenith;
    const char* equator_plane;
    const char* polar_axis;
    const char* south_mark;
    const char* sun_paths_label;
};

struct SolarTexts {
    // Solar paths view. Later texts are printed over earlier ones at the same place, so the
    // blanks at the ends matter.
    const char* latitude_template; // row 24, column 45, through print_using
    const char* key_hint;          // row 27, column 41, during the sweeps; 36 characters
    const char* summer_north;      // legend of the paths in colour 3
    const char* winter_north;      // legend of the paths in colour 2
    // Pole label at latitude 0, in three pieces and three colours.
    const char* pole_label_start;
    const char* pole_label_north_piece;
    const char* pole_label_south_piece;
    const char* pole_label_north; // north of the equator
    const char* pole_label_south; // south of the equator
    const char* equator;
    const char* zenith;
    const char* south; // horizon labels
    const char* north;
    const char* end_hint;       // row 27, column 41; covers the key hint wholly
    const char* prompt;         // row 25, column 41; a question mark follows
    const char* press_key_hint; // row 28 of the end screen
};

struct Texts {
    MenuTexts menu;
    TiltTexts tilt;
    TerrestrialTexts terrestrial;
    CelestialTexts celestial;
    SolarTexts solar;
};

extern const Texts dutch_texts;
extern const Texts english_texts;
