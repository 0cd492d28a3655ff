// What the page's own script calls in the program: keys from the on-screen key bar (written as the
// render tool's key scripts write them), the text grid, for the page's screen-reader mirror, the
// canvas's new size, the picture on show and the palettes, for printing. All are called while the
// program sleeps, between its steps.

#include "platform/script/key_script.h"
#include "platform/web/web_backend.h"
#include "services/grid_text.h"
#include "services/palette.h"
#include "services/service_state.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <variant>

extern "C" {

// Types the keys of `script` ("T", "+", "{ENTER}", "{AHEAD 50}", "{BREAK}"). Returns 0, or -1 and
// types nothing when the script is malformed or asks for something a page cannot do (a wait, a
// snapshot).
EMSCRIPTEN_KEEPALIVE int solvardo_type_keys(const char* script) {
    auto parsed = parse_script(script);
    const auto* keys = std::get_if<KeyScript>(&parsed);
    if (keys == nullptr) {
        return -1;
    }
    for (const ScriptItem& item : keys->items()) {
        if (item.kind != ScriptItem::Kind::keys && item.kind != ScriptItem::Kind::ahead &&
            item.kind != ScriptItem::Kind::press_break) {
            return -1;
        }
    }
    for (const ScriptItem& item : keys->items()) {
        if (item.kind == ScriptItem::Kind::press_break) {
            press_break();
        } else {
            for (std::string_view key : keys->keys(item)) {
                push_key(std::string(key));
            }
        }
    }
    web_input_arrived();
    return 0;
}

// The 30 rows of the text grid as UTF-8, each ended by a newline; cells blanked since their last
// text read as spaces. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* solvardo_screen_text() {
    static std::string text;
    text.clear();
    append_grid_characters(text, text_cell);
    return text.c_str();
}

// The page's fit gave the canvas a new size: the picture is painted anew at it, at once.
EMSCRIPTEN_KEEPALIVE void solvardo_canvas_resized() {
    web_canvas_resized();
}

// The picture on show, 640 x 480 red, green, blue and alpha bytes (blank before the first frame):
// the print and the lessons' check read it. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* solvardo_shown_picture() {
    return web_shown_picture();
}

// The screen's 16 colours, then the paper's, then the colour-safe screen's and paper's, as
// "rrggbb" in hexadecimal, each followed by a blank: the page maps the picture on show to colour
// numbers and prints them in the paper colours of the palette chosen.
EMSCRIPTEN_KEEPALIVE const char* solvardo_palettes() {
    static std::string text;
    text.clear();
    for (const Palette* palette : {&display_colours, &paper_colours, &colour_safe_screen_colours,
                                   &colour_safe_paper_colours}) {
        for (const Rgb& colour : *palette) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02x%02x%02x ", colour.red, colour.green, colour.blue);
            text += hex;
        }
    }
    return text.c_str();
}

// Shows the picture in the colour-safe palette (1) or the standard one (0) from now on.
EMSCRIPTEN_KEEPALIVE void solvardo_choose_colours(int colour_safe) {
    web_choose_colours(colour_safe != 0);
}
}
