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
