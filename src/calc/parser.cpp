/*
 * A recursive-descent evaluator that computes values while it parses, with one method per
 * precedence level. Each level parses the next tighter level and loops while token_ is one of its
 * own operators, so binary operators associate to the left. token_ holds the one-token lookahead
 * that Advance refreshes. Each parse method starts on the first token of its construct and returns
 * with token_ on the token after it. Names reach the calculator through Resolve in text order, so
 * assignments take effect from left to right.
 */
#include "calc/parser.h"

#include "calc/calculator.h"
#include "calc/checked_arithmetic.h"
#include "text/ascii.h"
#include "text/utf.h"

namespace vorlin {

namespace {

[[noreturn]] void RaiseSyntaxError() {
    throw ECalculate("Syntax error.");
}

bool IsBitwiseOperator(TokenKind kind) {
    return kind == TokenKind::kBitwiseOr || kind == TokenKind::kBitwiseExclusiveOr ||
           kind == TokenKind::kBitwiseAnd;
}

bool IsComparison(TokenKind kind) {
    switch (kind) {
        case TokenKind::kLess:
        case TokenKind::kLessOrEqual:
        case TokenKind::kEqual:
        case TokenKind::kNotEqual:
        case TokenKind::kGreaterOrEqual:
        case TokenKind::kGreater:
            return true;
        default:
            return false;
    }
}

bool IsProductOperator(TokenKind kind) {
    return kind == TokenKind::kMultiply || kind == TokenKind::kDivide ||
           kind == TokenKind::kRemainder || kind == TokenKind::kPercent;
}

double ApplyBitwise(TokenKind kind, double left, double right) {
    switch (kind) {
        case TokenKind::kBitwiseOr:
            return BitwiseOr(left, right);
        case TokenKind::kBitwiseExclusiveOr:
            return BitwiseExclusiveOr(left, right);
        default:
            return BitwiseAnd(left, right);
    }
}

bool Compare(TokenKind kind, double left, double right) {
    switch (kind) {
        case TokenKind::kLess:
            return left < right;
        case TokenKind::kLessOrEqual:
            return left <= right;
        case TokenKind::kEqual:
            return left == right;
        case TokenKind::kNotEqual:
            return left != right;
        case TokenKind::kGreaterOrEqual:
            return left >= right;
        default:
            return left > right;
    }
}

double ApplyProduct(TokenKind kind, double left, double right) {
    switch (kind) {
        case TokenKind::kMultiply:
            return CheckedMultiply(left, right);
        case TokenKind::kDivide:
            return CheckedDivide(left, right);
        case TokenKind::kRemainder:
            return IntegerRemainder(left, right);
        default:
            return PercentOf(left, right);
    }
}

}  // namespace

// Counts one nesting level for as long as it lives.
class ExpressionParser::NestingGuard {
  public:
    explicit NestingGuard(ExpressionParser& parser) : parser_(parser) {
        // Incrementing before the check lets kDeepestNesting levels through and raises on the next
        // one.
        if (++parser_.nesting_ > kDeepestNesting) {
            RaiseSyntaxError();
        }
    }
    ~NestingGuard() { --parser_.nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

  private:
    ExpressionParser& parser_;
};

ExpressionParser::ExpressionParser(TCalculator& calculator, std::u16string_view text)
    : calculator_(calculator), text_(text), scanner_(text_) {}

void ExpressionParser::Advance() {
    token_ = scanner_.NextToken();
}

void ExpressionParser::Expect(TokenKind kind) const {
    if (token_ != kind) {
        RaiseSyntaxError();
    }
}

double ExpressionParser::EvaluateStatements() {
    // Primes token_ with the first token. An empty text, or nothing after a ";", leaves
    // ParseFactor without a factor, and it raises a syntax error.
    Advance();
    double value = ParseExpression();
    // Every statement is evaluated for its side effects, but only the last value is kept, so
    // "a=2;a*3" returns 6.
    while (token_ == TokenKind::kSeparator) {
        Advance();
        value = ParseExpression();
    }
    // Any token that no level consumed, such as a stray ")" or a second "**", fails here.
    Expect(TokenKind::kEnd);
    return value;
}

double ExpressionParser::ParseExpression() {
    // Parentheses, function arguments and assignment right-hand sides all re-enter through
    // ParseExpression, so this one guard counts each of them.
    const NestingGuard guard(*this);
    double value = ParseComparison();
    while (IsBitwiseOperator(token_)) {
        const TokenKind operation = token_;
        Advance();
        value = ApplyBitwise(operation, value, ParseComparison());
    }
    return value;
}

double ExpressionParser::ParseComparison() {
    double value = ParseSum();
    while (IsComparison(token_)) {
        const TokenKind operation = token_;
        Advance();
        // The 1 or 0 can be compared again: 1<2<3 is (1<2)<3, which is 1<3 and gives 1.
        value = Compare(operation, value, ParseSum()) ? 1 : 0;
    }
    return value;
}

double ExpressionParser::ParseSum() {
    double value = ParseProduct();
    while (token_ == TokenKind::kPlus || token_ == TokenKind::kMinus) {
        const TokenKind operation = token_;
        Advance();
        const double right = ParseProduct();
        value = operation == TokenKind::kPlus ? CheckedAdd(value, right)
                                              : CheckedSubtract(value, right);
    }
    return value;
}

double ExpressionParser::ParseProduct() {
    double value = ParseUnary();
    while (IsProductOperator(token_)) {
        const TokenKind operation = token_;
        Advance();
        // The right operand goes through ParseUnary, so 2*-3 needs no parentheses.
        value = ApplyProduct(operation, value, ParseUnary());
    }
    return value;
}

// A unary operator applies to everything after it up to the next binary operator, a power
// included: -2**2 is -(2**2).
double ExpressionParser::ParseUnary() {
    switch (token_) {
        case TokenKind::kMinus:
            Advance();
            // Recursing through ParseNestedUnary lets operators stack, as in --2, and each stacked
            // operator costs one nesting level.
            return -ParseNestedUnary();
        case TokenKind::kPlus:
            Advance();
            return ParseNestedUnary();
        case TokenKind::kBitwiseNot:
            Advance();
            return BitwiseNot(ParseNestedUnary());
        case TokenKind::kLogicalNot:
            Advance();
            return LogicalNot(ParseNestedUnary());
        default:
            return ParsePower();
    }
}

double ExpressionParser::ParseNestedUnary() {
    const NestingGuard guard(*this);
    return ParseUnary();
}

// The exponent is a factor, so it carries no sign of its own and a second ** in a row is
// left over for the statements to reject.
double ExpressionParser::ParsePower() {
    const double base = ParseFactor();
    if (token_ != TokenKind::kPower) {
        return base;
    }
    Advance();
    return CheckedPower(base, ParseFactor());
}

double ExpressionParser::ParseFactor() {
    switch (token_) {
        case TokenKind::kOpen: {
            Advance();
            const double value = ParseExpression();
            // Expect only checks the ")"; the following Advance moves past it.
            Expect(TokenKind::kClose);
            Advance();
            return value;
        }
        case TokenKind::kNumber: {
            const double value = scanner_.Number();
            Advance();
            return value;
        }
        case TokenKind::kName:
            return ParseNameFactor();
        default:
            RaiseSyntaxError();
    }
}

// A name followed by "(" is a function call, followed by "=" an assignment of the whole
// expression after it, and otherwise a constant or a variable.
double ExpressionParser::ParseNameFactor() {
    // Names are lower-cased before they are resolved, so PI, Pi and pi are the same name.
    const std::u16string name = AsciiLowerCase(scanner_.Name());
    Advance();
    if (token_ == TokenKind::kOpen) {
        Advance();
        const double argument = ParseExpression();
        Expect(TokenKind::kClose);
        // The calculator is asked only after the argument and its ")" have been checked, so "f(1"
        // is a syntax error rather than an unknown-function error.
        const double result = Resolve(TCalculator::kCallFunction, name, argument);
        Advance();
        return result;
    }
    if (token_ == TokenKind::kAssign) {
        Advance();
        // The right side is a whole expression, and the base calculator returns the stored value.
        // So a=b=3 sets both to 3, and 1+a=2 gives 3.
        return Resolve(TCalculator::kAssignName, name, ParseExpression());
    }
    // A read passes 0, and ResolveName overwrites it when it knows the name.
    return Resolve(TCalculator::kReadName, name, 0);
}

double ExpressionParser::Resolve(int use, const std::u16string& name, double value) {
    // ResolveName updates the local copy of value through its reference, and that updated copy is
    // what gets returned.
    if (!calculator_.ResolveName(use, name, value)) {
        throw ECalculate("Unknown function or variable \"" + Utf16ToUtf8(name) + "\".");
    }
    return value;
}

}  // namespace vorlin
