// What the fuzzers found, kept as cases (fuzz/: scripts/fuzz.sh).
#include "services/format_using.h"

#include <gtest/gtest.h>

namespace {

struct FieldCase {
    const char* format;
    float value;
    const char* expected;
};

class NarrowFieldFinding : public testing::TestWithParam<FieldCase> {};

// A field of one position without decimals printed a negative value below one half as a bare "-",
// a number without a digit; it is too narrow for "-0" and overflows like any number too wide.
TEST_P(NarrowFieldFinding, ShowsADigitOrOverflows) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(format_using(c.format, c.value), c.expected) << c.format << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, NarrowFieldFinding,
    testing::Values(FieldCase{"=a =#   ", -1.19e-38f, "=a =%-0   "}, FieldCase{"#", -0.3f, "%-0"},
                    FieldCase{"#.", -0.3f, "%-0."}, FieldCase{"#", -0.7f, "%-1"},
                    // Where a digit fits, nothing changes.
                    FieldCase{"#", 0.3f, "0"}, FieldCase{"##", -0.3f, "-0"},
                    FieldCase{"#.#", -0.3f, "-.3"}, FieldCase{"+#", 0.3f, "+0"}));

} // namespace
