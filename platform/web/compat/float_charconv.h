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
            if (std::strtof(scientific, nullptr) == value)
                break;
        }
        const char* exponent_mark = std::strchr(scientific, 'e');
        const int exponent = std::atoi(exponent_mark + 1);
        std::string digits;
        for (const char* c = scientific; c != exponent_mark; ++c) {
            if (*c >= '0' && *c <= '9')
                digits += *c;
        }
        const std::string sign = value < 0 ? "-" : "";

        std::string fixed;
        const int digit_count = static_cast<int>(digits.size());
        if (exponent < 0) {
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (exponent + 1 >= digit_count) {
            fixed = digits + std::string(static_cast<std::size_t>(exponent + 1 - digit_count), '0');
        } else {
            fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        std::string exponential = digits.substr(0, 1);
        if (digit_count > 1)
            exponential += "." + digits.substr(1);
        char exponent_text[8];
        std::snprintf(exponent_text, sizeof exponent_text, "e%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        exponential += exponent_text;

        const std::string& shorter = exponential.size() < fixed.size() ? exponential : fixed;
        std::snprintf(text, sizeof text, "%s%s", sign.c_str(), shorter.c_str());
    }
    const std::size_t length = std::strlen(text);
    if (static_cast<std::size_t>(last - first) < length)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc{}};
}

// Reads a decimal number (no leading blanks or "+", as std::from_chars): too large or too small
// to be a float but for zero is out of range, and `value` is left alone then.
inline std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '+')
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    // Hexadecimal numbers, "inf" and "nan" are not in the decimal form.
    if (text.find_first_of("xXiInN") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const float read = std::strtof(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(read) || read == 0))
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc{}};
}

} // namespace float_charconv
