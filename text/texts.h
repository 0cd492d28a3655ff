// The texts the program prints, one table per edition (text/dutch.cpp, text/english.cpp).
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
    // Terrestrial latitudes view.
};

struct CelestialTexts {
    // Celestial vault view.
};

struct SolarTexts {
    // Solar paths view.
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
