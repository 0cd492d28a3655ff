// What the keyboard's presses and typed text mean to the program: keys as it reads them (one code
// page 437 character, or "\0" plus a PC scan code), Ctrl+Break, and the window's own keys.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

struct KeyPress {
    enum class Meaning {
        none,              // a key the program never sees, or one that arrives as typed text
        key,               // `key` is for the program
        break_key,         // Ctrl+Break
        toggle_full_screen // F11 or Alt+Enter
    };
    Meaning meaning = Meaning::none;
    std::string key;
};

// A key going down. Printable characters are not taken from here but from the typed text, so the
// keyboard layout decides what "+" or "/" is.
KeyPress key_press_from(const SDL_KeyboardEvent& event);

// The characters of a typed text (UTF-8), one key each; a character that code page 437 lacks is
// dropped.
std::vector<std::string> keys_from_text(const char* utf8);
