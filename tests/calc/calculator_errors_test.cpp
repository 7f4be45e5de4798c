/*
 * Checks that bad input makes TCalculator::Evaluate throw instead of returning a value. Each
 * ErrorCase gives the expression text, the exception class it expects (ECalculate or EArithmetic)
 * and the exact what() message. ExpectErrors runs each case on a fresh calculator, so a variable
 * assigned in one case never reaches the next. The cases cover malformed text, unknown names,
 * arithmetic failures and nesting too deep to parse. A last test shows that moderate nesting still
 * evaluates.
 */
#include "calc/calculator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/utf.h"

namespace vorlin {
namespace {

// Names the exception class a case expects; ExpectErrors compares it with the class it actually
// caught.
enum class Failure { kCalculate, kArithmetic };

struct ErrorCase {
    std::string expression;
    Failure failure;
    std::string message;
};

// A case fails if Evaluate returns, or if the caught class or its what() text differs. An
// exception of any other type is not caught here, so it escapes to gtest, which fails the test.
void ExpectErrors(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& error_case : cases) {
        // The trace is cut to 40 characters because some expressions here run to thousands of
        // characters.
        SCOPED_TRACE(error_case.expression.substr(0, 40));
        TCalculator calculator;
        // Cases are written as UTF-8 so that text such as the superscript two can appear in the
        // source; Utf8ToUtf16 converts them for FExpression.
        calculator.FExpression = Utf8ToUtf16(error_case.expression);
        try {
            const double value = calculator.Evaluate();
            ADD_FAILURE() << "evaluated to " << value;
        } catch (const ECalculate& error) {
            EXPECT_EQ(error_case.failure, Failure::kCalculate);
            EXPECT_EQ(error.what(), error_case.message);
        } catch (const EArithmetic& error) {
            EXPECT_EQ(error_case.failure, Failure::kArithmetic);
            EXPECT_EQ(error.what(), error_case.message);
        }
    }
}

const std::string kSyntaxError = "Syntax error.";

TEST(CalculatorErrorsTest, MalformedTextIsASyntaxError) {
    std::vector<ErrorCase> cases;
    // These cases are blank text, stray separators, unsupported exponent forms, unbalanced
    // brackets, values side by side, digits invalid for their base and a number with a leading
    // dot. All of them must give the same generic message.
    for (const char* expression : {
             "",      "  \t", "1;",   ";1",    "2**3**2", "2**-1",   "12e3",  "1.5e",
             "1.5e+", "1.5`", "(1+2", "1+2)",  "1 2",     "2(3)",    "12b",   "1Gh",
             "19g",   "$",    "$G",   "0x1.5", "x=1;x_y", "x=",      "sin(1", "#",
             "1+",    "*2",   "1=2",  "=",     "2pi",     "1\u00b2", ".5",
         }) {
        cases.push_back({expression, Failure::kCalculate, kSyntaxError});
    }
    ExpectErrors(cases);
}

// The message names the identifier lower-cased, as Foo and _X1 show. A built-in used in the wrong
// form, such as a function without brackets or a constant called with an argument, is also
// reported as unknown.
TEST(CalculatorErrorsTest, UnknownNamesAreNamedLowerCased) {
    ExpectErrors({
        {"foo", Failure::kCalculate, "Unknown function or variable \"foo\"."},
        {"1+Foo(1)", Failure::kCalculate, "Unknown function or variable \"foo\"."},
        {"sin", Failure::kCalculate, "Unknown function or variable \"sin\"."},
        {"pi(1)", Failure::kCalculate, "Unknown function or variable \"pi\"."},
        {"_X1", Failure::kCalculate, "Unknown function or variable \"_x1\"."},
    });
}

// 5%0.5 gives the integer message because % works on truncated operands, and 0.5 truncates to 0.
// Bitwise, remainder and trunc operations on values around 1.0e19 or larger are invalid
// operations. Literals or results beyond the double range count as overflow.
TEST(CalculatorErrorsTest, ArithmeticFailuresRaiseInsteadOfGivingAValue) {
    const std::string by_zero = "Floating point division by zero";
    const std::string invalid = "Invalid floating point operation";
    const std::string overflow = "Floating point overflow";
    const std::string integer_by_zero = "Division by zero";
    ExpectErrors({
        {"1/0", Failure::kArithmetic, by_zero},
        {"-1/(2-2)", Failure::kArithmetic, by_zero},
        {"0/0", Failure::kArithmetic, invalid},
        {"ln(0)", Failure::kArithmetic, by_zero},
        {"ln(-1)", Failure::kArithmetic, invalid},
        {"0**(-1)", Failure::kArithmetic, by_zero},
        {"(-8)**(1/3)", Failure::kArithmetic, invalid},
        {"5%0", Failure::kArithmetic, integer_by_zero},
        {"5%0.5", Failure::kArithmetic, integer_by_zero},
        {"trunc(1.0e19)", Failure::kArithmetic, invalid},
        {"~1.0e19", Failure::kArithmetic, invalid},
        {"!(-1.0e19)", Failure::kArithmetic, invalid},
        {"1.0e19|1", Failure::kArithmetic, invalid},
        {"1.0e19%2", Failure::kArithmetic, invalid},
        {"$8000000000000000&1", Failure::kArithmetic, invalid},
        {"1.0e400", Failure::kArithmetic, overflow},
        {std::string(400, '9'), Failure::kArithmetic, overflow},
        {"$" + std::string(300, 'F'), Failure::kArithmetic, overflow},
        {"1.0e308*10", Failure::kArithmetic, overflow},
        {"-1.0e308-1.0e308", Failure::kArithmetic, overflow},
        {"1.0e308/0.1", Failure::kArithmetic, overflow},
        {"1.0e308%%1000", Failure::kArithmetic, overflow},
        {"10**400", Failure::kArithmetic, overflow},
        {"(-10)**401", Failure::kArithmetic, overflow},
        {"exp(1000)", Failure::kArithmetic, overflow},
    });
}

// Each level of nesting costs stack; a pasted run of brackets or signs must fail cleanly.
TEST(CalculatorErrorsTest, DeepNestingIsASyntaxError) {
    // Ten thousand levels is far past the 150 that the next test shows still work, so the parser
    // must reject this depth with the syntax message.
    const std::string opened(10000, '(');
    const std::string closed(10000, ')');
    ExpectErrors({
        {opened + "1", Failure::kCalculate, kSyntaxError},
        {opened + "1" + closed, Failure::kCalculate, kSyntaxError},
        {std::string(10000, '-') + "1", Failure::kCalculate, kSyntaxError},
        {std::string(10000, '!') + "1", Failure::kCalculate, kSyntaxError},
        {"sin(" + opened + "1" + closed + ")", Failure::kCalculate, kSyntaxError},
    });
}

// 150 brackets and 150 minus signs still evaluate: an even run of minus signs leaves 2 positive,
// so the result is 1+2 = 3.
TEST(CalculatorErrorsTest, ReasonableNestingStillEvaluates) {
    TCalculator calculator;
    calculator.FExpression = AsciiToUtf16(std::string(150, '(') + "1" + std::string(150, ')') +
                                          "+" + std::string(150, '-') + "2");
    EXPECT_EQ(calculator.Evaluate(), 3);
}

}  // namespace
}  // namespace vorlin
