// UTF-8 text read one character at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// One character of UTF-8 text: its code point, or nothing for a byte that begins no well-formed
// sequence (overlong forms and surrogates included); `length` bytes in either case (1 for a bad
// byte).
struct Utf8Character {
    std::optional<char32_t> code_point;
    std::size_t length = 1;
};

// The character that starts at byte `at` (below the text's size).
Utf8Character decode_utf8(std::string_view text, std::size_t at);
