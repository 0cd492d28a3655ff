// Reading a number line: which lines are numbers and what they are worth.
#include "services/number_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Outcome = NumberReading::Outcome;

struct NumberLine {
    std::string line;
    Outcome outcome;
    float value;
};

class NumberLineTest : public testing::TestWithParam<NumberLine> {};

TEST_P(NumberLineTest, IsReadAsOneDecimalNumber) {
    const NumberReading reading = parse_number(GetParam().line);
    EXPECT_EQ(reading.outcome, GetParam().outcome);
    if (GetParam().outcome == Outcome::number) {
        EXPECT_EQ(reading.value, GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NumberLineTest,
    testing::Values(
        NumberLine{"", Outcome::number, 0}, NumberLine{"   ", Outcome::number, 0},
        NumberLine{"  7 ", Outcome::number, 7}, NumberLine{"-0.5", Outcome::number, -0.5f},
        NumberLine{"+3", Outcome::number, 3}, NumberLine{"1e3", Outcome::number, 1000},
        NumberLine{"2.5E-2", Outcome::number, 0.025f}, NumberLine{".5", Outcome::number, 0.5f},
        NumberLine{"5.", Outcome::number, 5}, NumberLine{"23.4", Outcome::number, 23.4f},
        NumberLine{"90.5", Outcome::number, 90.5f}, NumberLine{"-90", Outcome::number, -90},
        NumberLine{"1E+2", Outcome::number, 100},
        NumberLine{"3.4028234e38", Outcome::number, 3.4028234e38f},
        NumberLine{"1e-60", Outcome::number, 0}, NumberLine{"-0", Outcome::number, 0},
        NumberLine{"1e39", Outcome::overflow, 0}, NumberLine{"4e38", Outcome::overflow, 0},
        NumberLine{"-1e39", Outcome::overflow, 0}, NumberLine{"0.001e42", Outcome::overflow, 0},
        NumberLine{"123456789e99999999999", Outcome::overflow, 0},
        NumberLine{"abc", Outcome::not_a_number, 0}, NumberLine{"1 2", Outcome::not_a_number, 0},
        NumberLine{"--1", Outcome::not_a_number, 0}, NumberLine{"1e", Outcome::not_a_number, 0},
        NumberLine{".", Outcome::not_a_number, 0}, NumberLine{"-", Outcome::not_a_number, 0},
        NumberLine{"1.2.3", Outcome::not_a_number, 0}, NumberLine{"e5", Outcome::not_a_number, 0},
        NumberLine{"0x10", Outcome::not_a_number, 0}, NumberLine{"inf", Outcome::not_a_number, 0},
        NumberLine{"12a", Outcome::not_a_number, 0}, NumberLine{"- 1", Outcome::not_a_number, 0}));

} // namespace
