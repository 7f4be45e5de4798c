/*
 * Checks FormatCalculatorResult, which shows at most 15 significant digits and drops trailing
 * zeros. Values from 1E-5 up to just below 1E15 are shown in fixed notation, and all others in E
 * notation. Negative zero is shown as 0, and the decimal separator can be chosen.
 */
#include "calc/result_format.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "text/utf.h"

namespace vorlin {
namespace {

struct FormatCase {
    double value;
    const char* expected;
};

// Rounding to 15 digits happens before the notation is chosen. 999999999999999.5 rounds up to
// 1E15, and 0.0000099999999999999995 rounds to 0.00001, which stays fixed.
TEST(ResultFormatTest, FifteenSignificantDigitsInFixedOrScientificNotation) {
    const FormatCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123.456, "123.456"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.5, "1E15"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {1e20, "1E20"},
        {-1e20, "-1E20"},
        {0.00001, "0.00001"},
        {0.0000125, "0.0000125"},
        {0.0000099999999999999995, "0.00001"},
        {0.000001, "1E-6"},
        {1.5e-7, "1.5E-7"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const FormatCase& format_case : cases) {
        SCOPED_TRACE(format_case.expected);
        EXPECT_EQ(Utf16ToUtf8(FormatCalculatorResult(format_case.value)), format_case.expected);
    }
}

// Only the separator character changes; the E exponent form is unchanged, and a whole value such
// as 1E20 shows no separator.
TEST(ResultFormatTest, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(FormatCalculatorResult(-2.5, u','), u"-2,5");
    EXPECT_EQ(FormatCalculatorResult(0.00001, u','), u"0,00001");
    EXPECT_EQ(FormatCalculatorResult(-1.5e-7, u','), u"-1,5E-7");
    EXPECT_EQ(FormatCalculatorResult(1e20, u','), u"1E20");
}

}  // namespace
}  // namespace vorlin
