/*
 * Turns a typed line into a single-precision value or reports why it cannot. parse_number strips
 * outer blanks and one sign, checks the rest against the accepted form, and only then lets
 * std::from_chars convert it. A range error from that call does not tell too large from too small,
 * so the decimal exponent of the text decides between overflow and zero. input_number asks again
 * on every outcome except number.
 */
#include "services/number_input.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The decimal exponent of the first non-zero digit of an unsigned number of the accepted form
// (123.4 -> 2, 0.05e3 -> 1); only its sign matters, so the exponent is kept within bounds.
std::int64_t leading_digit_exponent(std::string_view number) {
    std::int64_t exponent = 0;
    bool seen_nonzero = false;
    bool after_point = false;
    std::size_t i = 0;
    for (; i < number.size() && (is_digit(number[i]) || number[i] == '.'); ++i) {
        if (number[i] == '.') {
            after_point = true;
        } else if (!seen_nonzero && number[i] != '0') {
            seen_nonzero = true;
            // The first non-zero digit after the point is one place further down: in 0.05 the zero
            // gives -1 and the 5 gives -2.
            if (after_point) {
                --exponent;
            }
        } else if (seen_nonzero && !after_point) {
            ++exponent;
        } else if (!seen_nonzero && after_point) {
            --exponent;
        }
    }
    if (i < number.size()) { // "e", optional sign, digits
        ++i;
        // Read without a bounds check: has_number_form has already made sure that a digit follows
        // the "e" and its sign.
        const bool negative = number[i] == '-';
        if (number[i] == '-' || number[i] == '+') {
            ++i;
        }
        std::int64_t power = 0;
        for (; i < number.size(); ++i) {
            // Capping at each step keeps power * 10 far inside 64 bits, however many exponent
            // digits were typed.
            power = std::min<std::int64_t>(power * 10 + (number[i] - '0'), 1'000'000'000);
        }
        exponent += negative ? -power : power;
    }
    return exponent;
}

// Digits with an optional point (at least one digit), then an optional exponent with digits.
bool has_number_form(std::string_view text) {
    std::size_t i = 0;
    std::size_t mantissa_digits = 0;
    while (i < text.size() && is_digit(text[i])) {
        ++i;
        ++mantissa_digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) {
            ++i;
            ++mantissa_digits;
        }
    }
    // Turns away a lone "." and an exponent without a mantissa, such as "e5"; "5." and ".5" pass.
    if (mantissa_digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponent_digits = 0;
        while (i < text.size() && is_digit(text[i])) {
            ++i;
            ++exponent_digits;
        }
        if (exponent_digits == 0) {
            return false;
        }
    }
    return i == text.size();
}

} // namespace

NumberReading parse_number(std::string_view line) {
    std::string_view text = trim_blanks(line);
    // Enter alone, or only blanks, counts as the number 0, not as an error.
    if (text.empty()) {
        return {NumberReading::Outcome::number, 0};
    }
    const bool negative = text.front() == '-';
    // The sign comes off here because std::from_chars takes no leading "+". A second sign or a
    // blank after it ("- 5") then fails the form check.
    if (text.front() == '-' || text.front() == '+') {
        text.remove_prefix(1);
    }
    // Needed before the conversion, since std::from_chars would also accept words such as "inf"
    // and "nan".
    if (!has_number_form(text)) {
        return {NumberReading::Outcome::not_a_number, 0};
    }
    float magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
        // Out of range one way or the other: too large when the number is at least 1.
        if (leading_digit_exponent(text) >= 0) {
            return {NumberReading::Outcome::overflow, 0};
        }
        // Too small for a float: 1e-60 has exponent -60 and reads as 0, while 1e60 is an overflow.
        return {NumberReading::Outcome::number, 0};
    }
    if (error != std::errc{} || end != text.data() + text.size()) {
        return {NumberReading::Outcome::not_a_number, 0};
    }
    if (magnitude == 0) {
        return {NumberReading::Outcome::number, 0}; // no negative zero
    }
    return {NumberReading::Outcome::number, negative ? -magnitude : magnitude};
}
