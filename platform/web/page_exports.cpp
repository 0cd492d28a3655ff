// What the page's own script calls in the program: keys from the on-screen key bar (written as the
// render tool's key scripts write them) and the text grid, for the page's screen-reader mirror.
// Both are called while the program sleeps, between its steps.

#include "platform/script/key_script.h"
#include "platform/web/web_backend.h"
#include "services/grid_text.h"
#include "services/service_state.h"

#include <emscripten/emscripten.h>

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
}
