// The edition the program was built as: its name, its texts and its one difference in behaviour.
#pragma once

struct Texts;

struct Edition {
    const char* program_name; // "solvaren" or "solvarnl"
    const char* title;        // window title
    bool break_key_stops;     // Ctrl+Break ends the program (Dutch edition)
    const Texts& texts;
};

// Defined once per build: the desktop programs and the render tools link the file of their
// edition.
const Edition& edition();

extern const Edition english_edition;
extern const Edition dutch_edition;

inline const Texts& texts() {
    return edition().texts;
}
