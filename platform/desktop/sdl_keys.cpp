#include "platform/desktop/sdl_keys.h"

#include "services/cp437.h"

#include <optional>
#include <span>
#include <utility>

namespace {

KeyPress program_key(std::string key) {
    return {KeyPress::Meaning::key, std::move(key)};
}

KeyPress special_key(unsigned char scan_code) {
    return program_key(std::string{'\0', static_cast<char>(scan_code)});
}

struct ScanCode {
    SDL_Keycode key;
    unsigned char code;
};

// PC scan codes of the keys that arrive as "\0" plus a code (F1-F10 apart: they run in order).
constexpr ScanCode special_keys[] = {
    {SDLK_UP, 0x48},     {SDLK_DOWN, 0x50},   {SDLK_LEFT, 0x4B},   {SDLK_RIGHT, 0x4D},
    {SDLK_HOME, 0x47},   {SDLK_END, 0x4F},    {SDLK_PAGEUP, 0x49}, {SDLK_PAGEDOWN, 0x51},
    {SDLK_INSERT, 0x52}, {SDLK_DELETE, 0x53}, {SDLK_F12, 0x86},
};

// With Num Lock off the keypad's keys are the keys printed beneath their digits; its 5 is none.
// With Num Lock on they arrive as typed digits instead.
constexpr ScanCode keypad_keys[] = {
    {SDLK_KP_8, 0x48}, {SDLK_KP_2, 0x50},      {SDLK_KP_4, 0x4B}, {SDLK_KP_6, 0x4D},
    {SDLK_KP_7, 0x47}, {SDLK_KP_1, 0x4F},      {SDLK_KP_9, 0x49}, {SDLK_KP_3, 0x51},
    {SDLK_KP_0, 0x52}, {SDLK_KP_PERIOD, 0x53},
};

std::optional<unsigned char> scan_code_in(std::span<const ScanCode> table, SDL_Keycode key) {
    for (const ScanCode& entry : table)
        if (entry.key == key)
            return entry.code;
    return std::nullopt;
}

std::optional<unsigned char> scan_code_of(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return static_cast<unsigned char>(0x3B + (key - SDLK_F1));
    return scan_code_in(special_keys, key);
}

// Decodes one UTF-8 sequence at `text`, moving past it; nullopt for a malformed one.
std::optional<char32_t> next_code_point(const unsigned char*& text) {
    const unsigned char lead = *text++;
    if (lead < 0x80)
        return lead;
    int continuation = 0;
    char32_t code_point = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        code_point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        code_point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        code_point = lead & 0x07;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < continuation; ++i) {
        if ((*text & 0xC0) != 0x80)
            return std::nullopt; // leaves the offending byte to be read as a lead byte
        code_point = (code_point << 6) | (*text++ & 0x3F);
    }
    return code_point;
}

} // namespace

KeyPress key_press_from(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const Uint16 modifiers = event.keysym.mod;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;

    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (event.repeat != 0)
            return {};
        return {KeyPress::Meaning::toggle_full_screen, {}};
    }
    // Ctrl+Pause is the Break key; keyboards without Pause have Break on Scroll Lock.
    if (ctrl && (key == SDLK_PAUSE || key == SDLK_SCROLLLOCK))
        return {KeyPress::Meaning::break_key, {}};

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
    if (const auto code = scan_code_of(key))
        return special_key(*code);
    if ((modifiers & KMOD_NUM) == 0)
        if (const auto code = scan_code_in(keypad_keys, key))
            return special_key(*code);
    return {};
}

std::vector<std::string> keys_from_text(const char* utf8) {
    std::vector<std::string> keys;
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    while (*text != 0) {
        const auto code_point = next_code_point(text);
        if (!code_point)
            continue;
        if (const auto byte = unicode_to_cp437(*code_point))
            keys.emplace_back(1, static_cast<char>(*byte));
    }
    return keys;
}
