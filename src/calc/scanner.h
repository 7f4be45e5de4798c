#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlin {

enum class TokenKind {
    kEnd,
    kError,
    kAssign,  // =
    kOpen,    // (
    kClose,   // )
    kNumber,
    kName,
    kSeparator,           // ;
    kPower,               // **
    kBitwiseNot,          // ~
    kLogicalNot,          // !
    kMultiply,            // *
    kDivide,              // /
    kRemainder,           // %
    kPercent,             // %%
    kPlus,                // +
    kMinus,               // -
    kLess,                // <
    kLessOrEqual,         // <=
    kEqual,               // ==
    kNotEqual,            // <> >< !=
    kGreaterOrEqual,      // >=
    kGreater,             // >
    kBitwiseExclusiveOr,  // ^
    kBitwiseAnd,          // &
    kBitwiseOr,           // |
};

// Splits a calculator text into tokens, one at a time.
class Scanner {
  public:
    explicit Scanner(std::u16string_view text) : text_(text) {}

    // Skips control characters and blanks and reads the next token. A character that starts
    // no token gives kError and stays where it is. Throws EArithmetic for a number too large
    // to represent.
    TokenKind NextToken();

    // The value of the last kNumber token.
    double Number() const { return number_; }
    // The text of the last kName token, as written.
    std::u16string_view Name() const { return name_; }

  private:
    TokenKind ReadName();
    TokenKind ReadOperator();
    // Consumes the next character when it is expected.
    bool Follows(char16_t expected);

    std::u16string_view text_;
    std::size_t position_ = 0;
    double number_ = 0;
    std::u16string_view name_;
};

}  // namespace vorlin
