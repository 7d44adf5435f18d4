/*
 * Checks the text NumberFormat writes for doubles, floats and 64-bit integers, and the numbers its
 * Round returns. Fixed-decimal output is a table of cases fed through one parameterised test,
 * while integer grouping, float input and Round have short tests of their own. One rule runs
 * through the expectations: rounding works on the shortest decimal of the value, and an exact half
 * goes to the even digit. No test keeps state for another, so their order does not matter.
 */
#include "engine/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/support/PrintCase.h"

using engine::NumberFormat;

namespace number_format_test {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

struct FixedCase {
    const char* name;
    double value;
    int decimals;
    bool grouped;
    const char* text;
};

class FixedTexts : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTexts, AreWrittenInTheOneCultureWithHalvesToEven) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(NumberFormat::Fixed(c.value, c.decimals, c.grouped), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    NumberFormat, FixedTexts,
    ::testing::Values(FixedCase{"WholeNumber", 1200, 0, true, "1,200"},
                      FixedCase{"HalfToEvenDown", 2.5, 0, false, "2"},
                      FixedCase{"HalfToEvenUp", 3.5, 0, false, "4"},
                      // The decimal as written, not its binary neighbour, decides the half.
                      FixedCase{"DecimalHalfDown", 0.125, 2, false, "0.12"},
                      FixedCase{"DecimalHalfUp", 0.375, 2, false, "0.38"},
                      FixedCase{"WrittenHalfOfABinaryValue", 2.675, 2, false, "2.68"},
                      FixedCase{"MoreThanAHalf", 1.2351, 2, false, "1.24"},
                      FixedCase{"CarryIntoANewDigit", 999.996, 2, true, "1,000.00"},
                      FixedCase{"PaddedDecimals", 12.5, 3, false, "12.500"},
                      FixedCase{"GroupedWithDecimals", 1234567.891, 2, true, "1,234,567.89"},
                      FixedCase{"NegativeGrouped", -98765.4, 1, true, "-98,765.4"},
                      FixedCase{"NegativeZeroHasNoSign", -0.004, 2, false, "0.00"},
                      FixedCase{"TinyValue", 1e-20, 3, false, "0.000"},
                      FixedCase{"HugeValue", 1e21, 0, true, "1,000,000,000,000,000,000,000"},
                      FixedCase{"DecimalsClamped", 1.5, -3, false, "2"},
                      FixedCase{"NotANumber", std::nan(""), 2, false, "NaN"},
                      FixedCase{"Infinity", -std::numeric_limits<double>::infinity(), 0, false, "-Infinity"}),
    [](const ::testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

}  // namespace number_format_test

TEST(NumberFormat, GroupedIntegersCoverTheWholeRange) {
    EXPECT_EQ(NumberFormat::Grouped(0), "0");
    EXPECT_EQ(NumberFormat::Grouped(999), "999");
    EXPECT_EQ(NumberFormat::Grouped(1000), "1,000");
    EXPECT_EQ(NumberFormat::Grouped(-1234567), "-1,234,567");
    // The minimum has no positive counterpart in 64 bits, so code that simply negates the value
    // before taking digits would overflow here.
    EXPECT_EQ(NumberFormat::Grouped(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

TEST(NumberFormat, FloatsAreWrittenFromTheirOwnShortestDecimal) {
    // 0.1f is 0.100000001490116...; as a float it reads "0.1", so halves and places are the float's.
    EXPECT_EQ(NumberFormat::Fixed(0.1f, 3), "0.100");
    EXPECT_EQ(NumberFormat::Fixed(0.125f, 2), "0.12");
    EXPECT_EQ(NumberFormat::Fixed(16.7f, 1), "16.7");
}

// Halves follow the same even-digit rule as the text: 0.125 drops to 0.12 because 2 is even, while
// 0.135 rises to 0.14 because 3 is odd.
TEST(NumberFormat, RoundingANumberMatchesItsText) {
    EXPECT_DOUBLE_EQ(NumberFormat::Round(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(NumberFormat::Round(0.135, 2), 0.14);
    EXPECT_DOUBLE_EQ(NumberFormat::Round(-2.5, 0), -2.0);
    EXPECT_DOUBLE_EQ(NumberFormat::Round(1e300, 2), 1e300);
}
