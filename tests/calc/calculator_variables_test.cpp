/*
 * Checks that variables persist in one TCalculator across Evaluate calls; the fixture keeps a
 * single calculator_ for each test. Names ignore case and are stored lower-cased in creation
 * order. Built-in constants win when a name is read, and ClearVars removes every variable. A
 * subclass can add names by overriding ResolveName and passing every other name to the base.
 */
#include "calc/calculator.h"

#include <string>

#include <gtest/gtest.h>

#include "text/utf.h"

namespace vorlin {
namespace {

class CalculatorVariablesTest : public ::testing::Test {
  protected:
    double Evaluate(const char* expression) {
        calculator_.FExpression = AsciiToUtf16(expression);
        return calculator_.Evaluate();
    }

    TCalculator calculator_;
};

TEST_F(CalculatorVariablesTest, VariablesCarryOverAndIgnoreCase) {
    EXPECT_EQ(Evaluate("x=5; x*2"), 10);
    EXPECT_EQ(Evaluate("X+1"), 6);
}

TEST_F(CalculatorVariablesTest, KeepsNamesLowerCasedInCreationOrder) {
    Evaluate("Beta=1; alpha=2; BETA=3");
    ASSERT_EQ(calculator_.VariableCount(), 2u);
    EXPECT_EQ(calculator_.NameOf(0), u"beta");
    EXPECT_EQ(calculator_.NameOf(1), u"alpha");
    EXPECT_EQ(Evaluate("beta"), 3);
}

// An assignment takes everything to its right, comparisons included, so e2=1<2 stores 1. It yields
// the stored value, so it can sit inside an expression or chain, as in c=d=4.
TEST_F(CalculatorVariablesTest, AssignmentTakesTheWholeExpressionAndIsAValue) {
    EXPECT_EQ(Evaluate("a=1+2*3"), 7);
    EXPECT_EQ(Evaluate("2*(b=3)+b"), 9);
    EXPECT_EQ(Evaluate("c=d=4; c+d"), 8);
    EXPECT_EQ(Evaluate("e2=1<2; e2"), 1);
}

// Assigning to pi or sin still creates a variable, counted by VariableCount. Reading pi gives the
// built-in constant, while sin without brackets reads the variable, so sin+sin(0) is 2+0.
TEST_F(CalculatorVariablesTest, BuiltInNamesWinOverVariables) {
    EXPECT_EQ(Evaluate("pi=3"), 3);
    EXPECT_EQ(Evaluate("pi"), 3.141592653589793);
    EXPECT_EQ(Evaluate("sin=2; sin+sin(0)"), 2);
    EXPECT_EQ(calculator_.VariableCount(), 2u);
}

TEST_F(CalculatorVariablesTest, ClearVarsForgetsEveryVariable) {
    Evaluate("x=1; y=2");
    calculator_.ClearVars();
    EXPECT_EQ(calculator_.VariableCount(), 0u);
    EXPECT_THROW(Evaluate("x"), ECalculate);
}

// The engine may add its own names; everything else must still reach the built-in ones.
class CalculatorWithExtraNames : public TCalculator {
  public:
    // use separates reading a name from calling a function. For a call, value holds the argument
    // on entry and the result on return, and returning true ends the lookup.
    bool ResolveName(int use, std::u16string_view name, double& value) override {
        if (use == kReadName && name == u"answer") {
            value = 42;
            return true;
        }
        if (use == kCallFunction && name == u"twice") {
            value *= 2;
            return true;
        }
        return TCalculator::ResolveName(use, name, value);
    }
};

// Names reach ResolveName lower-cased, so Answer and TWICE match. The first text throws because z
// is not yet a variable. The second gives 42 + 2*2 + 1 = 47, since round(1.5) is 2.
TEST(CalculatorResolveNameTest, DerivedNamesAreResolvedBeforeTheBuiltInOnes) {
    CalculatorWithExtraNames calculator;
    calculator.FExpression = u"Answer + TWICE(round(1.5)) + z; ";
    EXPECT_THROW(calculator.Evaluate(), ECalculate);
    calculator.FExpression = u"z=1; Answer + TWICE(round(1.5)) + z";
    EXPECT_EQ(calculator.Evaluate(), 47);
}

}  // namespace
}  // namespace vorlin
