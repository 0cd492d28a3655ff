// Puts float_charconv's functions where the program looks for them, as the floating-point
// overloads of std::to_chars and std::from_chars. The web build includes this in every file when
// the standard library lacks those overloads.
#pragma once

#include "platform/web/compat/float_charconv.h"

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    return float_charconv::to_chars(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return float_charconv::from_chars(first, last, value);
}

} // namespace std
