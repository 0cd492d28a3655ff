// The keys every way of typing shares: the keys that reach the program as "\0" plus a PC scan
// code, with the names a key script and a browser give them, and the UTF-8 decoding of typed
// text. The desktop's keys, the page's keys and the key script language all read from here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

struct ScanCodeKey {
    std::string_view script_name; // as a key script writes it, between braces: {PGUP}
    std::string_view web_name;    // as a browser names it (KeyboardEvent.key): "PageUp"
    std::string_view key;         // as the program reads it: "\0" and the scan code
};

inline constexpr std::array<ScanCodeKey, 22> scan_code_keys = {{
    {"UP", "ArrowUp", {"\0\x48", 2}},     {"DOWN", "ArrowDown", {"\0\x50", 2}},
    {"LEFT", "ArrowLeft", {"\0\x4B", 2}}, {"RIGHT", "ArrowRight", {"\0\x4D", 2}},
    {"HOME", "Home", {"\0\x47", 2}},      {"END", "End", {"\0\x4F", 2}},
    {"PGUP", "PageUp", {"\0\x49", 2}},    {"PGDN", "PageDown", {"\0\x51", 2}},
    {"INS", "Insert", {"\0\x52", 2}},     {"DEL", "Delete", {"\0\x53", 2}},
    {"F1", "F1", {"\0\x3B", 2}},          {"F2", "F2", {"\0\x3C", 2}},
    {"F3", "F3", {"\0\x3D", 2}},          {"F4", "F4", {"\0\x3E", 2}},
    {"F5", "F5", {"\0\x3F", 2}},          {"F6", "F6", {"\0\x40", 2}},
    {"F7", "F7", {"\0\x41", 2}},          {"F8", "F8", {"\0\x42", 2}},
    {"F9", "F9", {"\0\x43", 2}},          {"F10", "F10", {"\0\x44", 2}},
    {"F11", "F11", {"\0\x85", 2}},        {"F12", "F12", {"\0\x86", 2}},
}};

// The key a key script writes as {name} ("UP", "F5"); nothing for a name not in the table.
std::optional<std::string_view> scan_code_key_named(std::string_view script_name);
// The key a browser names `web_name` ("ArrowUp", "F5"); nothing for a name not in the table.
std::optional<std::string_view> scan_code_key_of_web_name(std::string_view web_name);

// How strictly typed text is read as UTF-8.
enum class Utf8Strictness {
    // Any sequence of a lead byte and its continuation bytes is a code point: what a desktop's
    // text input delivers, which has been UTF-8 all along.
    lenient,
    // Also shorter forms than needed, surrogates and values beyond U+10FFFF are faults: for text
    // from a file or a command line, where a fault is the user's to see.
    strict,
};

// One character of UTF-8 text: its code point, or nothing for a byte that begins no well-formed
// sequence; `length` bytes in either case (1 for a bad byte, so that the next byte is read as the
// start of a character).
struct Utf8Character {
    std::optional<char32_t> code_point;
    std::size_t length = 1;
};

// The character that begins at byte `at` of `text` (at < text.size()).
Utf8Character decode_utf8(std::string_view text, std::size_t at, Utf8Strictness strictness);
