// The edition the program was built as: its name, its texts and its one difference in behaviour.
// Every edition's table is made from its text file (text/po/<code>.po) when the program is built.
#pragma once

#include <span>

struct Texts;
struct MessageTexts;

struct Edition {
    const char* program_name; // "solvar" and the language's code: "solvaren", "solvarnl"
    const char* title;        // window title, UTF-8
    bool break_key_stops;     // Ctrl+Break ends the program (Dutch edition)
    const Texts& texts;
    const char* language;         // the language's own name, UTF-8: "English", "Nederlands"
    const MessageTexts& messages; // the command line's texts (text/messages.h)
};

// Defined once per build: the desktop programs and the render tools link the file of their
// edition.
const Edition& edition();

// Every edition, in the order of the list of editions (text/editions.cmake).
std::span<const Edition* const> all_editions();

extern const Edition english_edition;
extern const Edition dutch_edition;

inline const Texts& texts() {
    return edition().texts;
}
