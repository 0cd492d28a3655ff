/*
 * Checks the fixed layout and the ranges before computing, and gives no value when either fails.
 */
#include "platform/headless/clock_text.h"

std::optional<std::int64_t> parse_clock(const std::string& clock) {
    if (clock.size() != 8 || clock[2] != ':' || clock[5] != ':') {
        return std::nullopt;
    }
    int parts[3];
    for (int part = 0; part < 3; ++part) {
        char tens = clock[part * 3];
        char ones = clock[part * 3 + 1];
        if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
            return std::nullopt;
        }
        parts[part] = (tens - '0') * 10 + (ones - '0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) {
        return std::nullopt;
    }
    // The 64-bit factor is needed: 12:00:00 is 43200 s, and its 43,200,000,000 microseconds exceed
    // 32 bits.
    return ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * std::int64_t{1'000'000};
}
