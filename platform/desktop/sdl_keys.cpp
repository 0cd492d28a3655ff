/*
 * Turns SDL key events and typed text into the key strings the program reads. A press is tested in
 * a fixed order: the window's own keys, Break, the keys with a one-byte code, the named special
 * keys and last the keypad; what is left over gives a press without meaning. Printable characters
 * come through keys_from_text instead, which decodes UTF-8 and keeps what has a code page 437
 * byte. Nothing is remembered from one call to the next.
 */
#include "platform/desktop/sdl_keys.h"

#include "platform/common/key_vocabulary.h"
#include "services/cp437.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace {

KeyPress program_key(std::string key) {
    return {KeyPress::Meaning::key, std::move(key)};
}

// The keys that arrive as "\0" plus a PC scan code, by the names of the shared table (F11 is the
// window's own).
struct SdlScanCodeKey {
    SDL_Keycode key;
    std::string_view script_name;
};
constexpr SdlScanCodeKey special_keys[] = {
    {SDLK_UP, "UP"},      {SDLK_DOWN, "DOWN"},  {SDLK_LEFT, "LEFT"},   {SDLK_RIGHT, "RIGHT"},
    {SDLK_HOME, "HOME"},  {SDLK_END, "END"},    {SDLK_PAGEUP, "PGUP"}, {SDLK_PAGEDOWN, "PGDN"},
    {SDLK_INSERT, "INS"}, {SDLK_DELETE, "DEL"}, {SDLK_F1, "F1"},       {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},      {SDLK_F4, "F4"},      {SDLK_F5, "F5"},       {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},      {SDLK_F8, "F8"},      {SDLK_F9, "F9"},       {SDLK_F10, "F10"},
    {SDLK_F12, "F12"},
};

// With Num Lock off the keypad's keys are the keys printed beneath their digits; its 5 is none.
// With Num Lock on they arrive as typed digits instead.
constexpr SdlScanCodeKey keypad_keys[] = {
    {SDLK_KP_8, "UP"},   {SDLK_KP_2, "DOWN"},     {SDLK_KP_4, "LEFT"}, {SDLK_KP_6, "RIGHT"},
    {SDLK_KP_7, "HOME"}, {SDLK_KP_1, "END"},      {SDLK_KP_9, "PGUP"}, {SDLK_KP_3, "PGDN"},
    {SDLK_KP_0, "INS"},  {SDLK_KP_PERIOD, "DEL"},
};

// The tables hold names, not codes: the entry found gives a name, and scan_code_key_named turns it
// into the key's string. A key that is not listed gives nothing, and the caller goes on to its
// next test.
std::optional<std::string_view> key_in(std::span<const SdlScanCodeKey> table, SDL_Keycode key) {
    for (const SdlScanCodeKey& entry : table) {
        if (entry.key == key) {
            return scan_code_key_named(entry.script_name);
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> special_key_of(SDL_Keycode key) {
    return key_in(special_keys, key);
}

std::optional<std::string_view> keypad_key_of(SDL_Keycode key) {
    return key_in(keypad_keys, key);
}

} // namespace

KeyPress key_press_from(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const Uint16 modifiers = event.keysym.mod;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;

    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        // A held key would flip the window back and forth as it repeats. The repeats must end here
        // as well, or those of Alt+Enter would fall through to the switch and reach the program as
        // "\r".
        if (event.repeat != 0) {
            return {};
        }
        return {KeyPress::Meaning::toggle_full_screen, {}};
    }
    // Ctrl+Pause is the Break key; keyboards without Pause have Break on Scroll Lock.
    if (ctrl && (key == SDLK_PAUSE || key == SDLK_SCROLLLOCK)) {
        return {KeyPress::Meaning::break_key, {}};
    }

    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return program_key("\r");
    case SDLK_BACKSPACE:
        return program_key("\b");
    case SDLK_ESCAPE:
        return program_key("\x1b");
    case SDLK_TAB:
        return program_key("\t");
    default:
        break;
    }
    if (const auto special = special_key_of(key)) {
        return program_key(std::string(*special));
    }
    // With Num Lock on the same press also brings typed text, so a key returned here as well would
    // count twice.
    if ((modifiers & KMOD_NUM) == 0) {
        if (const auto special = keypad_key_of(key)) {
            return program_key(std::string(*special));
        }
    }
    return {};
}

std::vector<std::string> keys_from_text(const char* utf8) {
    std::vector<std::string> keys;
    const std::string_view text(utf8);
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = decode_utf8(text, at, Utf8Strictness::lenient);
        // The step forward comes before the test of the code point, so bytes that decode to no
        // character are passed over instead of being met again for ever.
        at += character.length;
        if (!character.code_point) {
            continue;
        }
        if (const auto byte = unicode_to_cp437(*character.code_point)) {
            keys.emplace_back(1, static_cast<char>(*byte));
        }
    }
    return keys;
}
