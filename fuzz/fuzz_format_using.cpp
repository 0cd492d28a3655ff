// Formats arbitrary values through arbitrary templates, as print_using does, and reads the number
// back out of the result.
//
// Input: bytes 0-3 the value's bit pattern; the rest the template.
#include "services/format_using.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "format_using fuzzer: %s\n", what);
        std::abort();
    }
}

// Where the number's field lies in the template, found afresh: the first "#" (or "." before a
// "#"), with a "+" just before it, up to the end of its run of "#"s and one ".".
struct FieldPlace {
    bool found = false;
    std::size_t begin = 0;
    std::size_t end = 0;
    int decimals = 0;
    bool plus = false;
};

FieldPlace locate_field(const std::string& format) {
    FieldPlace place;
    std::size_t i = 0;
    while (i < format.size() && format[i] != '#' &&
           !(format[i] == '.' && i + 1 < format.size() && format[i + 1] == '#')) {
        ++i;
    }
    if (i == format.size()) {
        return place;
    }
    place.found = true;
    place.plus = i > 0 && format[i - 1] == '+';
    place.begin = place.plus ? i - 1 : i;
    bool point = false;
    for (; i < format.size(); ++i) {
        if (format[i] == '#') {
            place.decimals += point ? 1 : 0;
        } else if (format[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    place.end = i;
    return place;
}

void check_field(const std::string& field, const FieldPlace& place, float value) {
    if (!std::isfinite(value)) {
        check(field.starts_with("%"), "a value that is not finite not marked with %");
        return;
    }
    const bool overflowed = field.starts_with("%");
    check(overflowed || field.size() == place.end - place.begin, "the field changed its width");
    check((field.find('-') != std::string::npos) == (value < 0), "the sign does not match");
    if (place.plus && value >= 0) {
        check(field.find('+') != std::string::npos, "a + field without its +");
    }
    const std::size_t digits = field.find_first_not_of(" %+-");
    check(digits != std::string::npos, "a field without digits");
    if (place.decimals > 30) {
        return; // beyond what a double can tell apart
    }
    const double shown = std::strtod(field.c_str() + digits, nullptr);
    const double half_unit = 0.5 * std::pow(10.0, -place.decimals);
    const double error = std::fabs(shown - std::fabs(static_cast<double>(value)));
    check(error <= half_unit * (1 + 1e-9) + std::fabs(shown) * 1e-15,
          "the digits are not the value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    float value = 0;
    std::memcpy(&value, data, sizeof value);
    const std::string format(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string result = format_using(format, value);

    const FieldPlace place = locate_field(format);
    if (!place.found) {
        check(result.starts_with(format), "the template without a field is not kept");
        return 0;
    }
    const std::string before = format.substr(0, place.begin);
    const std::string after = format.substr(place.end);
    check(result.size() >= before.size() + after.size() && result.starts_with(before) &&
              result.ends_with(after),
          "the text around the field is not kept");
    check_field(result.substr(before.size(), result.size() - before.size() - after.size()), place,
                value);
    return 0;
}
