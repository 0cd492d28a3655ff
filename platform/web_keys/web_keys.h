// What the page's keyboard events mean to the program: keys as it reads them (one code page 437
// character, or "\0" plus a PC scan code) and Ctrl+Break. Works on the events' own fields (the
// key's name as the browser gives it, the modifiers, the typed character), so it knows nothing of
// the browser itself.
#pragma once

#include <string>

struct WebKeyDown {
    std::string key; // KeyboardEvent.key: "Enter", "ArrowUp", "F5", "a", "+" ...
    bool ctrl = false;
    bool alt = false;
};

struct WebKeyPress {
    enum class Meaning {
        none,              // nothing for the program: a modifier, a key that types a character, or
                           // F11, which the browser keeps for its full screen
        key,               // `key` is for the program
        break_key,         // Ctrl+Break
        toggle_full_screen // Alt+Enter
    };
    Meaning meaning = Meaning::none;
    std::string key;
};

// A key going down. Printable characters are not taken from here but from the character the key
// types (keypress), so the keyboard layout decides what "+" or "/" is.
WebKeyPress web_key_down(const WebKeyDown& event);

// The key for a typed character (a Unicode code point); empty when code page 437 lacks it or it is
// a control character.
std::string web_typed_key(char32_t code_point);
