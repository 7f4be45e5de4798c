#pragma once

#include <string>
#include <string_view>

#include "calc/scanner.h"

namespace vorlin {

class TCalculator;

// One evaluation of a calculator text: the scanner's position, the current token and the
// calculator whose ResolveName gives meaning to names. From the loosest binding to the
// tightest: ";" separated statements, the bitwise operators | ^ &, comparisons, + -,
// * / % %%, the unary operators - + ~ !, and ** with one factor on each side.
class ExpressionParser {
  public:
    // Nesting deeper than this (parentheses, function arguments, assignments, unary
    // operators) is a syntax error rather than a stack overflow.
    static constexpr int kDeepestNesting = 200;

    ExpressionParser(TCalculator& calculator, std::u16string_view text);

    // The value of the last statement. Throws ECalculate or EArithmetic.
    double EvaluateStatements();

  private:
    class NestingGuard;

    void Advance();
    void Expect(TokenKind kind) const;
    double ParseExpression();
    double ParseComparison();
    double ParseSum();
    double ParseProduct();
    double ParseUnary();
    double ParseNestedUnary();
    double ParsePower();
    double ParseFactor();
    double ParseNameFactor();
    // Asks the calculator about name; an unknown name raises ECalculate.
    double Resolve(int use, const std::u16string& name, double value);

    TCalculator& calculator_;
    // A copy, so that a calculator changing its FExpression while asked about a name does
    // not pull the text away from under the scanner.
    std::u16string text_;
    Scanner scanner_;
    TokenKind token_ = TokenKind::kEnd;
    int nesting_ = 0;
};

}  // namespace vorlin
