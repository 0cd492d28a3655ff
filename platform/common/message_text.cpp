#include "platform/common/message_text.h"
#include "platform/common/key_vocabulary.h"

#include <cstdint>

namespace {

std::string hex(std::uint32_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int at = digits - 1; at >= 0; --at, value >>= 4) {
        text[static_cast<std::size_t>(at)] = "0123456789ABCDEF"[value & 15];
    }
    return text;
}

// Characters that print nothing of their own: the C0 and C1 controls, DEL, and the line and
// paragraph separators, which a terminal may take for a line end.
bool prints_nothing(char32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F) ||
           code_point == 0x2028 || code_point == 0x2029;
}

// The character at `at` as a message shows it; `at` moves past it.
std::string shown_character(std::string_view text, std::size_t& at) {
    const Utf8Character character = decode_utf8(text, at, Utf8Strictness::strict);
    const std::size_t start = at;
    at += character.length;
    if (!character.code_point) {
        return byte_text(static_cast<unsigned char>(text[start]));
    }
    if (prints_nothing(*character.code_point)) {
        return code_point_text(*character.code_point);
    }
    return std::string(text.substr(start, character.length));
}

} // namespace

std::string code_point_text(char32_t code_point) {
    return "U+" + hex(code_point, code_point > 0xFFFF ? 6 : 4);
}

std::string byte_text(unsigned char byte) {
    return "0x" + hex(byte, 2);
}

std::string shown_text(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        shown += shown_character(text, at);
    }
    return shown;
}

std::string quoted_text(std::string_view text) {
    constexpr std::string_view ellipsis = "...";
    std::string shown;
    std::size_t fits = 0; // how much of `shown` stays when it must be cut
    for (std::size_t at = 0; at < text.size();) {
        shown += shown_character(text, at);
        if (shown.size() > longest_quoted_text) {
            return shown.substr(0, fits) + std::string(ellipsis);
        }
        if (shown.size() <= longest_quoted_text - ellipsis.size()) {
            fits = shown.size();
        }
    }
    return shown;
}
