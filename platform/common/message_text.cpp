#include "platform/common/message_text.h"
#include "platform/common/key_vocabulary.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

std::string hex(std::uint32_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int at = digits - 1; at >= 0; --at, value >>= 4) {
        text[static_cast<std::size_t>(at)] = "0123456789ABCDEF"[value & 15];
    }
    return text;
}

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// The format characters (general category Cf) of Unicode 14.0, as the Unicode data of Debian's
// python3 lists them: the soft hyphen, the zero-width spaces and joiners, the marks and overrides
// that turn text right to left, the byte order mark, the tags. A terminal shows none of them, and
// some change what the characters after them look like. Ascending.
constexpr std::array<CodePointRange, 21> format_characters = {{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x13438}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

bool is_format_character(char32_t code_point) {
    const auto after = std::upper_bound(
        format_characters.begin(), format_characters.end(), code_point,
        [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return after != format_characters.begin() && code_point <= std::prev(after)->last;
}

// Characters that print nothing of their own: the C0 and C1 controls, DEL, the line and
// paragraph separators, which a terminal may take for a line end, and the format characters.
bool prints_nothing(char32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F) ||
           code_point == 0x2028 || code_point == 0x2029 || is_format_character(code_point);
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
