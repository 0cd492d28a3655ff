#include "platform/web_keys/web_keys.h"

#include "platform/common/key_vocabulary.h"
#include "services/cp437.h"

#include <string_view>

namespace {

WebKeyPress program_key(std::string key) {
    return {WebKeyPress::Meaning::key, std::move(key)};
}

} // namespace

WebKeyPress web_key_down(const WebKeyDown& event) {
    const std::string_view key = event.key;
    // Ctrl+Pause is the Break key; some systems name it "Cancel", and keyboards without Pause have
    // Break on Scroll Lock.
    if (key == "Cancel" || (event.ctrl && (key == "Pause" || key == "ScrollLock"))) {
        return {WebKeyPress::Meaning::break_key, {}};
    }
    // F11 is the browser's, for its own full screen, as it is the desktop window's: the program
    // never gets it, so a saved session never holds it.
    if (key == "F11") {
        return {};
    }
    if (key == "Enter") {
        if (event.alt) {
            return {WebKeyPress::Meaning::toggle_full_screen, {}};
        }
        return program_key("\r");
    }
    if (key == "Backspace") {
        return program_key("\b");
    }
    if (key == "Escape") {
        return program_key("\x1b");
    }
    if (key == "Tab") {
        return program_key("\t");
    }
    // The keypad's keys with Num Lock off are named as the cursor keys printed on them, so they
    // need no names of their own.
    if (const auto special = scan_code_key_of_web_name(key)) {
        return program_key(std::string(*special));
    }
    return {};
}

std::string web_typed_key(char32_t code_point) {
    // Control characters are not in the table: code page 437 shows graphic shapes in their place.
    if (const auto byte = unicode_to_cp437(code_point)) {
        return std::string(1, static_cast<char>(*byte));
    }
    return {};
}
