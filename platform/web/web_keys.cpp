#include "platform/web/web_keys.h"

#include "services/cp437.h"

#include <array>
#include <string_view>

namespace {

struct NamedScanCode {
    std::string_view name;
    unsigned char scan_code;
};

// PC scan codes of the keys that arrive as "\0" plus a code. The keypad's keys with Num Lock off
// are named as the cursor keys printed on them, so they need no entries of their own.
constexpr std::array<NamedScanCode, 22> scan_codes = {{
    {"ArrowUp", 0x48}, {"ArrowDown", 0x50}, {"ArrowLeft", 0x4B}, {"ArrowRight", 0x4D},
    {"Home", 0x47},    {"End", 0x4F},       {"PageUp", 0x49},    {"PageDown", 0x51},
    {"Insert", 0x52},  {"Delete", 0x53},    {"F1", 0x3B},        {"F2", 0x3C},
    {"F3", 0x3D},      {"F4", 0x3E},        {"F5", 0x3F},        {"F6", 0x40},
    {"F7", 0x41},      {"F8", 0x42},        {"F9", 0x43},        {"F10", 0x44},
    {"F11", 0x85},     {"F12", 0x86},
}};

WebKeyPress program_key(std::string key) {
    return {WebKeyPress::Meaning::key, std::move(key)};
}

} // namespace

WebKeyPress web_key_down(const WebKeyDown& event) {
    const std::string_view key = event.key;
    // Ctrl+Pause is the Break key; some systems name it "Cancel", and keyboards without Pause have
    // Break on Scroll Lock.
    if (key == "Cancel" || (event.ctrl && (key == "Pause" || key == "ScrollLock")))
        return {WebKeyPress::Meaning::break_key, {}};
    if (key == "Enter") {
        if (event.alt)
            return {WebKeyPress::Meaning::toggle_full_screen, {}};
        return program_key("\r");
    }
    if (key == "Backspace")
        return program_key("\b");
    if (key == "Escape")
        return program_key("\x1b");
    if (key == "Tab")
        return program_key("\t");
    for (const NamedScanCode& entry : scan_codes) {
        if (entry.name == key)
            return program_key(std::string{'\0', static_cast<char>(entry.scan_code)});
    }
    return {};
}

std::string web_typed_key(char32_t code_point) {
    // Control characters are not in the table: code page 437 shows graphic shapes in their place.
    if (const auto byte = unicode_to_cp437(code_point))
        return std::string(1, static_cast<char>(*byte));
    return {};
}
