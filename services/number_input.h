// The number typed on an input_number line: the check of its form and its value in single
// precision. Pure; services/line_input.cpp runs the dialogue.
#pragma once

#include <string_view>

struct NumberReading {
    enum class Outcome {
        number,       // `value` holds it
        not_a_number, // the line is not one decimal number
        overflow,     // a decimal number too large for single precision
    };
    Outcome outcome = Outcome::not_a_number;
    float value = 0;
};

// Blanks around the number, an optional sign, digits with an optional fraction (".5", "5.",
// "5.5") and an optional exponent ("e" or "E", optional sign, digits). An empty or blank line is
// 0; numbers too small for single precision become 0.
NumberReading parse_number(std::string_view line);
