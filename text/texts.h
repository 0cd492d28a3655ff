// The texts the program prints, one table per edition (text/dutch.cpp, text/english.cpp).
// Code page 437 bytes: the degree sign is "\xF8", the Dutch "e" with diaeresis "\x89".
#pragma once

struct MenuTexts {
    // Main menu and exit confirmation.
};

struct TiltTexts {
    // Tilt setting.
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
