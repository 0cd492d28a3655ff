// The web build's stand-ins for the floating-point std::to_chars and std::from_chars: the same
// texts and readings as the standard library's own.
#include "platform/web/compat/float_charconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// std::to_chars writes no terminating zero, so the string is built from the range between text and
// the returned end pointer. 64 characters are ample for the shortest form of a float.
std::string standard_text(float value) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string stand_in_text(float value) {
    char text[64];
    const auto result = float_charconv::to_chars(text, text + sizeof text, value);
    EXPECT_EQ(result.ec, std::errc{});
    return {text, result.ptr};
}

TEST(WebFloatText, WritesTheStandardShortestText) {
    // The plain overload picks the shorter of fixed and scientific notation, with fixed winning a
    // tie: 100 gives "100" rather than "1e+02", but 1e-4 gives "1e-04" (5 characters) rather than
    // "0.0001" (6). The list has values on both sides of that choice, both zeros, and 1e-45, which
    // rounds to the smallest subnormal.
    const std::vector<float> values = {0.0f,
                                       -0.0f,
                                       1.0f,
                                       -1.0f,
                                       0.125f,
                                       23.5f,
                                       53.0f,
                                       -90.0f,
                                       0.1f,
                                       1e-4f,
                                       1e-5f,
                                       123456.0f,
                                       1e7f,
                                       1e10f,
                                       1.5e10f,
                                       3.0e38f,
                                       1e-38f,
                                       1e-45f,
                                       0.3f,
                                       2.0f / 3,
                                       100.0f,
                                       1e21f,
                                       4186.01f,
                                       65536.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        EXPECT_EQ(stand_in_text(value), standard_text(value)) << standard_text(value);
    }
    // A spread of bit patterns over the whole range, every sign and exponent.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x0001F3A7u) {
        // The step is smaller than the 0x800000 patterns that share an exponent, so each exponent
        // is met about 65 times. The bound is the pattern of infinity, which keeps the values
        // finite; the sign bit is added here.
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const float value = std::bit_cast<float>(bits | sign);
            // ASSERT stops at the first mismatch, where EXPECT could report thousands. The hex
            // number shown leaves out the sign bit.
            ASSERT_EQ(stand_in_text(value), standard_text(value)) << std::hex << bits;
        }
    }
}

TEST(WebFloatText, ReportsTooSmallBufferAsTheStandardDoes) {
    // "123.25" needs six characters and the buffer holds three. On failure the end pointer must
    // equal the end of the buffer; what was written to it is not compared.
    char text[3];
    const auto result = float_charconv::to_chars(text, text + sizeof text, 123.25f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
}

// What one call of from_chars yields; length is the number of characters consumed, 2 for "12abc".
struct Reading {
    std::errc error;
    float value;
    std::size_t length;
};

Reading standard_reading(const std::string& text) {
    float value = -7;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return {result.ec, value, static_cast<std::size_t>(result.ptr - text.data())};
}

Reading stand_in_reading(const std::string& text) {
    // Must start from the same number as standard_reading, or texts that fail to parse would
    // compare as different.
    float value = -7;
    const auto result = float_charconv::from_chars(text.data(), text.data() + text.size(), value);
    return {result.ec, value, static_cast<std::size_t>(result.ptr - text.data())};
}

TEST(WebFloatText, ReadsAsTheStandardReads) {
    // Some texts stop early: "1.5e" reads 1.5 and consumes 3 characters, "0x10" reads 0 and
    // consumes 1, "infinite" consumes only "inf". A leading blank or plus is refused. The last
    // number lies exactly halfway between the largest float and 2^128, so the rounding rule
    // decides whether it overflows.
    const std::vector<std::string> texts = {"0",
                                            "12",
                                            "23.5",
                                            "-4.25",
                                            ".5",
                                            "5.",
                                            "1e3",
                                            "1E-3",
                                            "2.5e+2",
                                            "1e38",
                                            "3.5e38",
                                            "1e39",
                                            "1e-40",
                                            "1e-46",
                                            "1e-50",
                                            "0e999",
                                            "99999999999",
                                            "0.1",
                                            "1.5e",
                                            "12abc",
                                            "",
                                            "abc",
                                            " 1",
                                            "+1",
                                            "-",
                                            "0x10",
                                            "inf",
                                            "-Infinity",
                                            "infinite",
                                            "nan",
                                            "NaN(x1)",
                                            "nan(",
                                            "-e5",
                                            "340282356779733661637539395458142568448"};
    for (const std::string& text : texts) {
        const Reading standard = standard_reading(text);
        const Reading stand_in = stand_in_reading(text);
        EXPECT_EQ(stand_in.error, standard.error) << '"' << text << '"';
        EXPECT_EQ(stand_in.length, standard.length) << '"' << text << '"';
        // Bits are compared because NaN is unequal to itself, which would fail the "nan" texts,
        // and because 0 and -0 compare equal as floats.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(stand_in.value),
                  std::bit_cast<std::uint32_t>(standard.value))
            << '"' << text << '"';
    }
}

} // namespace
