// Number templates: "##.##", "+##.##" and the like, within literal text.
#include "services/format_using.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

struct Field {
    std::size_t begin = 0; // first character, the "+" when there is one
    std::size_t end = 0;   // one past the last
    int integer_positions = 0;
    int decimals = 0;
    bool has_point = false;
    bool plus = false;
};

std::optional<Field> find_field(std::string_view format) {
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n &&
           !(format[i] == '#' || (format[i] == '.' && i + 1 < n && format[i + 1] == '#'))) {
        ++i;
    }
    if (i == n) {
        return std::nullopt;
    }
    Field field;
    field.plus = i > 0 && format[i - 1] == '+';
    field.begin = field.plus ? i - 1 : i;
    for (; i < n; ++i) {
        if (format[i] == '#') {
            ++(field.has_point ? field.decimals : field.integer_positions);
        } else if (format[i] == '.' && !field.has_point) {
            field.has_point = true;
        } else {
            break;
        }
    }
    field.end = i;
    return field;
}

struct Digits {
    std::string integer;  // without leading zeros: empty for a value below 1
    std::string fraction; // exactly the decimals asked for
};

// The magnitude rounded to `decimals` decimals, half away from zero, on its exact binary value.
Digits rounded_digits(float magnitude, int decimals) {
    // A float's exact decimal expansion has at most 149 fractional digits, so printing at least
    // 150 of them rounds nothing.
    const int precision = std::max(decimals + 1, 150);
    const double exact = magnitude;
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", precision, exact)),
                     '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", precision, exact);

    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
    const bool round_up = text[point + 1 + decimals] >= '5';
    if (round_up) {
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9') {
            digits[--k] = '0';
        }
        if (k == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[k - 1];
        }
    }
    Digits result;
    result.fraction = digits.substr(digits.size() - decimals);
    result.integer = digits.substr(0, digits.size() - decimals);
    result.integer.erase(0, result.integer.find_first_not_of('0'));
    return result;
}

std::string shortest(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string formatted_field(const Field& field, float value) {
    const bool negative = value < 0;
    const std::string sign = negative ? "-" : field.plus ? "+" : "";
    if (std::isnan(value)) {
        return "%nan";
    }
    if (std::isinf(value)) {
        return "%" + sign + "inf";
    }
    const Digits digits = rounded_digits(std::fabs(value), field.decimals);
    const std::string decimals = field.has_point ? "." + digits.fraction : "";

    const std::size_t width = field.integer_positions + (field.plus ? 1 : 0);
    // A lone zero stands before the point when the field has room for it.
    const bool zero_before_point = digits.integer.empty() && sign.size() + 1 <= width;
    const std::string integer = zero_before_point ? std::string(1, '0') : digits.integer;
    const std::string left = sign + integer;
    // A field that would show a sign and no digit at all is too narrow for the number.
    const bool no_digit_shown = integer.empty() && field.decimals == 0;
    if (left.size() > width || no_digit_shown) {
        return "%" + sign + (digits.integer.empty() ? "0" : digits.integer) + decimals;
    }
    return std::string(width - left.size(), ' ') + left + decimals;
}

} // namespace

std::string format_using(std::string_view format, float value) {
    const std::optional<Field> field = find_field(format);
    if (!field) {
        return std::string(format) + shortest(value);
    }
    return std::string(format.substr(0, field->begin)) + formatted_field(*field, value) +
           std::string(format.substr(field->end));
}
