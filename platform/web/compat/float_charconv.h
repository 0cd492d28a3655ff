// Shortest round-trip text of a float and the reading of one, as std::to_chars and std::from_chars
// do them, built on the C library, for standard libraries that lack the floating-point overloads
// (older Emscripten releases ship such a libc++). Same results as the standard functions: the
// tests compare the two.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace float_charconv {

// The shortest text that reads back as `value`: fixed or scientific notation, whichever is
// shorter (fixed on a tie), as std::to_chars(first, last, value) writes it.
inline std::to_chars_result to_chars(char* first, char* last, float value) {
    char text[64];
    if (std::isnan(value)) {
        std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else if (value == 0) {
        std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        // The fewest significant digits that read back as the same float, and their exponent.
        char scientific[32];
        for (int precision = 0; precision < 9; ++precision) {
            std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
            if (std::strtof(scientific, nullptr) == value) {
                break;
            }
        }
        const char* exponent_mark = std::strchr(scientific, 'e');
        const int exponent = std::atoi(exponent_mark + 1);
        std::string digits;
        for (const char* c = scientific; c != exponent_mark; ++c) {
            if (*c >= '0' && *c <= '9') {
                digits += *c;
            }
        }
        const std::string sign = value < 0 ? "-" : "";

        std::string fixed;
        const int digit_count = static_cast<int>(digits.size());
        if (exponent < 0) {
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (exponent + 1 >= digit_count) {
            // Of the whole numbers of this length that read back as the value, the value itself
            // is the closest.
            char whole[64];
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
            fixed = whole;
        } else {
            fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        std::string exponential = digits.substr(0, 1);
        if (digit_count > 1) {
            exponential.append(".").append(digits, 1);
        }
        char exponent_text[16];
        std::snprintf(exponent_text, sizeof exponent_text, "e%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        exponential += exponent_text;

        const std::string& shorter = exponential.size() < fixed.size() ? exponential : fixed;
        std::snprintf(text, sizeof text, "%s%s", sign.c_str(), shorter.c_str());
    }
    const std::size_t length = std::strlen(text);
    if (static_cast<std::size_t>(last - first) < length) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, length);
    return {first + length, std::errc{}};
}

namespace detail {

inline bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` starts with `word`, in any case.
inline bool starts_with_word(const char* first, const char* last, const char* word) {
    for (; *word != 0; ++word, ++first) {
        if (first == last || (*first | 0x20) != *word) {
            return false;
        }
    }
    return true;
}

// The end of the longest decimal number at `first`: digits with an optional point (at least one
// digit), then an exponent if digits follow its "e" and sign; `first` itself when there is none.
inline const char* decimal_end(const char* first, const char* last) {
    const char* at = first;
    int digits = 0;
    for (; at != last && is_digit(*at); ++at) {
        ++digits;
    }
    if (at != last && *at == '.') {
        for (++at; at != last && is_digit(*at); ++at) {
            ++digits;
        }
    }
    if (digits == 0) {
        return first;
    }
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        if (exponent != last && is_digit(*exponent)) {
            for (at = exponent; at != last && is_digit(*at); ++at) {
            }
        }
    }
    return at;
}

} // namespace detail

// Reads a number as std::from_chars does: an optional "-", then a decimal number, "inf",
// "infinity" or "nan"; no leading blanks or "+". Too large, or too small to be anything but zero,
// is out of range, and `value` is left alone then.
inline std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    const bool negative = first != last && *first == '-';
    const char* number = negative ? first + 1 : first;
    if (detail::starts_with_word(number, last, "inf")) {
        const bool long_form = detail::starts_with_word(number, last, "infinity");
        value = negative ? -std::numeric_limits<float>::infinity()
                         : std::numeric_limits<float>::infinity();
        return {number + (long_form ? 8 : 3), std::errc{}};
    }
    if (detail::starts_with_word(number, last, "nan")) {
        const char* end = number + 3;
        // "nan(chars)" takes the parenthesised letters, digits and underscores too.
        if (end != last && *end == '(') {
            const char* close = end + 1;
            while (close != last && (detail::is_digit(*close) || *close == '_' ||
                                     ((*close | 0x20) >= 'a' && (*close | 0x20) <= 'z'))) {
                ++close;
            }
            if (close != last && *close == ')') {
                end = close + 1;
            }
        }
        value = negative ? -std::numeric_limits<float>::quiet_NaN()
                         : std::numeric_limits<float>::quiet_NaN();
        return {end, std::errc{}};
    }
    const char* end = detail::decimal_end(number, last);
    if (end == number) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, end);
    errno = 0;
    const float read = std::strtof(text.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(read) || read == 0)) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc{}};
}

} // namespace float_charconv
