// Number templates.
#include "services/format_using.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct UsingCase {
    const char* format;
    float value;
    const char* expected;
};

class PrintUsing : public ::testing::TestWithParam<UsingCase> {};

// A failure names the template and the value, since the cases carry no names of their own.
TEST_P(PrintUsing, Formats) {
    const UsingCase& c = GetParam();
    EXPECT_EQ(format_using(c.format, c.value), c.expected) << c.format << " " << c.value;
}

const float infinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Templates, PrintUsing,
    ::testing::Values(
        // The templates of the terrestrial view.
        UsingCase{"alfa = +##.## \xF8    ", 53, "alfa = +53.00 \xF8    "},
        UsingCase{"alfa = +##.## \xF8    ", -90, "alfa = -90.00 \xF8    "},
        UsingCase{"alfa = +##.## \xF8    ", 0, "alfa =  +0.00 \xF8    "},
        UsingCase{"increment=##.## \xF8    ", 1, "increment= 1.00 \xF8    "},
        UsingCase{"increment=##.## \xF8    ", 0.015625f, "increment= 0.02 \xF8    "},
        UsingCase{"increment=##.## \xF8    ", 64, "increment=64.00 \xF8    "},
        // Signs.
        UsingCase{"+##.##", -7.5f, " -7.50"}, UsingCase{"##.##", -7.5f, "-7.50"},
        UsingCase{"+##.##", -0.001f, " -0.00"}, UsingCase{"#.##", -0.5f, "-.50"},
        UsingCase{"+#.##", -0.5f, "-0.50"},
        // Too wide.
        UsingCase{"+##.##", 117, "%+117.00"}, UsingCase{"##.##", -17.5f, "%-17.50"},
        UsingCase{"##.##", 117, "%117.00"}, UsingCase{"#.##", 9.9951f, "%10.00"},
        UsingCase{".##", -0.5f, "%-0.50"},
        // Leading zero only where a position is free.
        UsingCase{".##", 0.5f, ".50"}, UsingCase{"##.##", 0.5f, " 0.50"},
        // Rounding: half away from zero, on the exact binary value.
        UsingCase{"#.##", 0.125f, "0.13"}, UsingCase{"#.##", -0.125f, "-.13"},
        UsingCase{"#.##", 9.995f, "9.99"}, // 9.99499988...
        UsingCase{"#.##", 0.999f, "1.00"}, UsingCase{"##", 2.5f, " 3"},
        UsingCase{"##", -2.5f, "-3"}, UsingCase{"###", 0.4f, "  0"}, UsingCase{"##.", 3.4f, " 3."},
        UsingCase{".###########", 0.1f, ".10000000149"},
        // Literal text around the field, and no field at all.
        UsingCase{"x=##!#", 5, "x= 5!#"}, UsingCase{"a.b ##", 5, "a.b  5"},
        UsingCase{"no field", 0.5f, "no field0.5"},
        // Values no field can hold.
        UsingCase{"##.##", infinity, "%inf"}, UsingCase{"+##.##", -infinity, "%-inf"},
        UsingCase{"##.##", std::numeric_limits<float>::quiet_NaN(), "%nan"},
        UsingCase{"##", 1e10f, "%10000000000"}));

TEST(PrintUsingLimits, ExtremeFloatsPrintWhole) {
    const std::string text = format_using("+##.##", std::numeric_limits<float>::max());
    EXPECT_EQ(text.substr(0, 6), "%+3402");
    // Two characters for "%+", 39 digits for 3.4028...e38 and three for ".00".
    EXPECT_EQ(text.size(), 2 + 39 + 3u);
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
    const std::string tiny =
        format_using("#." + std::string(200, '#'), std::numeric_limits<float>::denorm_min());
    // The "0." and 200 decimals, with no "%" as the value fits.
    EXPECT_EQ(tiny.size(), 202u);
    // 1.40129846...e-45 exactly, then zeros.
    EXPECT_EQ(tiny.substr(0, 51), "0." + std::string(44, '0') + "14012");
    // The smallest float is 2 to the power -149 and has exactly 149 decimals. They end at 2 + 149
    // = 151, and the other 200 - 149 = 51 must be zeros, not digits left by inexact arithmetic.
    EXPECT_EQ(tiny.substr(151), std::string(51, '0'));
}

} // namespace
