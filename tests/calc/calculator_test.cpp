/*
 * Checks the values TCalculator::Evaluate returns for well-formed text. The areas are precedence
 * and associativity, number literal forms, degree notation, comparisons, bitwise operators and
 * built-in functions. Each case runs on a fresh calculator through EvaluateText. ExpectValues
 * compares with EXPECT_DOUBLE_EQ, which tolerates a few units in the last place. The
 * decimal-fraction test uses exact equality instead.
 */
#include "calc/calculator.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/utf.h"

namespace vorlin {
namespace {

struct ValueCase {
    const char* expression;
    double expected;
};

// Builds a new calculator for each call, so no variable carries over between cases; the input must
// be ASCII.
double EvaluateText(const char* expression) {
    TCalculator calculator;
    calculator.FExpression = AsciiToUtf16(expression);
    return calculator.Evaluate();
}

void ExpectValues(const std::vector<ValueCase>& cases) {
    for (const ValueCase& value_case : cases) {
        SCOPED_TRACE(value_case.expression);
        EXPECT_DOUBLE_EQ(EvaluateText(value_case.expression), value_case.expected);
    }
}

constexpr double kPi = std::numbers::pi;

// -2**2 is -4, so unary minus binds looser than **, and 10-4-3 is 3, so subtraction groups to the
// left. % keeps the dividend's sign (-7%3 is -1) and truncates its operands (7.9%3 is 1). 200%%15
// is 200*15/100 = 30. Statements joined by ; give the value of the last one.
TEST(CalculatorTest, OperatorsBindAndAssociateInTheirOrder) {
    ExpectValues({
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"10-4-3", 3},
        {"24/4/2", 3},
        {"7/2", 3.5},
        {"2**3", 8},
        {"-2**2", -4},
        {"2*-3", -6},
        {"+-+3", -3},
        {"2**0.5", std::numbers::sqrt2},
        {"(-2)**3", -8},
        {"(-2)**2", 4},
        {"0**0", 1},
        {"0**2", 0},
        {"10%3", 1},
        {"-7%3", -1},
        {"7.9%3", 1},
        {"2*3%4", 2},
        {"-$8000000000000000%(-1)", 0},
        {"200%%15", 30},
        {"1;2;3", 3},
        {" \t1 +\r\n2 ", 3},
    });
}

// Hex is written as $FF, as 0x..., or with a trailing h after a leading digit. Binary is written
// as 0b... or with a trailing b. 1bh is 27 because the h suffix makes b a hex digit. A bare 0x or
// 0b reads as zero.
TEST(CalculatorTest, ReadsEveryNumberForm) {
    ExpectValues({
        {"$FF", 255},
        {"$ff", 255},
        {"0xff", 255},
        {"0XFF", 255},
        {"0FFh", 255},
        {"0b101", 5},
        {"0B101", 5},
        {"101b", 5},
        {"1bh", 27},
        {"0x", 0},
        {"0b", 0},
        {"1.5e3", 1500},
        {"1.5E+2", 150},
        {"2.5e0", 2.5},
        {"12.75", 12.75},
        {"5.", 5},
        {"1.0e-320", 1e-320},
        {"0.0e99999", 0},
    });
}

// These use exact equality, so the parsed decimal must be the nearest double and not merely close.
// The constant E is the ten-digit value shown, not std::numbers::e.
TEST(CalculatorTest, DecimalFractionsReadAsTheNearestDouble) {
    EXPECT_EQ(EvaluateText("0.1"), 0.1);
    EXPECT_EQ(EvaluateText("2.5e-1"), 0.25);
    EXPECT_EQ(EvaluateText("pi"), 3.141592653589793);
    EXPECT_EQ(EvaluateText("E"), 2.718281828);
}

// A backquote marks degrees, and each further backquote adds minutes and then seconds. 30`30 is
// 30.5 degrees, and 0`30`36 is 0.5+0.01 = 0.51 degrees. The angle is reduced to within one turn
// keeping its sign, so 450` gives pi/2 and 720` gives 0.
TEST(CalculatorTest, DegreesBecomeRadiansWithinOneTurn) {
    ExpectValues({
        {"90`", kPi / 2},
        {"30`30", 30.5 * kPi / 180},
        {"0`30`36", 0.51 * kPi / 180},
        {"450`", kPi / 2},
        {"-450`", -kPi / 2},
        {"720`", 0},
        {"180`+1", kPi + 1},
    });
}

// 3>2>1 is 0 because 3>2 gives 1 first and 1>1 is false. <>, >< and != all mean not equal.
TEST(CalculatorTest, ComparisonsGiveOneOrZero) {
    ExpectValues({
        {"3<4", 1},
        {"4<4", 0},
        {"4<=4", 1},
        {"3==4", 0},
        {"3<>4", 1},
        {"3><4", 1},
        {"3!=4", 1},
        {"4!=4", 0},
        {"3>=4", 0},
        {"5>4", 1},
        {"1+1==2", 1},
        {"3>2>1", 0},
    });
}

// 1|2&4 is 0, so | and & group left to right at one level: (1|2)&4. 1<2|4 is 5, so the comparison
// binds tighter and gives 1|4. ~5.7 truncates to 5, giving -6. !x is 1 only when x truncates to
// zero, as !0.5 shows.
TEST(CalculatorTest, BitwiseOperatorsWorkOnTruncatedIntegers) {
    ExpectValues({
        {"6&3", 2},
        {"6|3", 7},
        {"6^3", 5},
        {"1|2&4", 0},
        {"1<2|4", 5},
        {"7.9&3", 3},
        {"-1&255", 255},
        {"~0", -1},
        {"~5.7", -6},
        {"!0", 1},
        {"!1", 0},
        {"!2", 0},
        {"!0.5", 1},
        {"!!3", 1},
        {"!(1>2)", 1},
    });
}

// round takes halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. sgn gives
// 0 or 1, while xsgn keeps positive values and turns negative ones into 0. int accepts 1.0e20 even
// though trunc(1.0e19) is an error case.
TEST(CalculatorTest, BuiltInFunctionsAndConstants) {
    ExpectValues({
        {"ROUND(2.5)", 2},
        {"round(3.5)", 4},
        {"round(-2.5)", -2},
        {"round(2.6)", 3},
        {"round(-0.4)", 0},
        {"trunc(-2.7)", -2},
        {"int(-2.7)", -2},
        {"int(1.0e20)", 1e20},
        {"frac(-2.75)", -0.75},
        {"sign(-3)", -1},
        {"sign(0)", 0},
        {"sign(0.1)", 1},
        {"sgn(-3)", 0},
        {"sgn(3)", 1},
        {"xsgn(-3)", 0},
        {"xsgn(3)", 3},
        {"sin(pi/2)", 1},
        {"cos(0)", 1},
        {"tan(pi/4)", 1},
        {"atan(1)*4", kPi},
        {"ln(e)", std::log(2.718281828)},
        {"exp(1)", std::numbers::e},
        {"2*Pi", 2 * kPi},
    });
}

}  // namespace
}  // namespace vorlin
