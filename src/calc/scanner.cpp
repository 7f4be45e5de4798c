/*
 * Turns a calculator text into tokens on demand. Each NextToken call skips blanks, then reads a
 * number, a name or an operator depending on the first character, moving position_ past what it
 * took. A number's value goes to number_ and a name's text to name_, where the caller must fetch
 * it before the next token of that kind overwrites it. An operator character that is unknown gives
 * kError without moving, so calling again gives kError again.
 */
#include "calc/scanner.h"

#include <optional>

#include "calc/number_literal.h"
#include "text/ascii.h"

namespace vorlin {

TokenKind Scanner::NextToken() {
    // Every code unit up to and including the blank counts as a blank, so tab, CR and LF are
    // skipped too.
    while (position_ < text_.size() && text_[position_] <= u' ') {
        ++position_;
    }
    if (position_ >= text_.size()) {
        return TokenKind::kEnd;
    }
    if (StartsNumber(text_, position_)) {
        const std::optional<double> value = ReadNumber(text_, position_);
        if (!value) {
            return TokenKind::kError;
        }
        number_ = *value;
        return TokenKind::kNumber;
    }
    const char16_t unit = text_[position_];
    if (IsAsciiLetter(unit) || unit == u'_') {
        return ReadName();
    }
    return ReadOperator();
}

// A name goes on with letters and digits; "_" may only start one.
TokenKind Scanner::ReadName() {
    const std::size_t start = position_;
    // The first character needs no check here: NextToken already saw a letter or "_".
    ++position_;
    while (position_ < text_.size() &&
           (IsAsciiLetter(text_[position_]) || IsAsciiDigit(text_[position_]))) {
        ++position_;
    }
    // name_ points into text_, so it is valid only as long as the scanned text is.
    name_ = text_.substr(start, position_ - start);
    return TokenKind::kName;
}

bool Scanner::Follows(char16_t expected) {
    if (position_ < text_.size() && text_[position_] == expected) {
        ++position_;
        return true;
    }
    return false;
}

// Two-character operators win over their first character alone.
TokenKind Scanner::ReadOperator() {
    const char16_t unit = text_[position_];
    ++position_;
    switch (unit) {
        case u'=':
            return Follows(u'=') ? TokenKind::kEqual : TokenKind::kAssign;
        case u'(':
            return TokenKind::kOpen;
        case u')':
            return TokenKind::kClose;
        case u';':
            return TokenKind::kSeparator;
        case u'*':
            return Follows(u'*') ? TokenKind::kPower : TokenKind::kMultiply;
        case u'~':
            return TokenKind::kBitwiseNot;
        case u'!':
            return Follows(u'=') ? TokenKind::kNotEqual : TokenKind::kLogicalNot;
        case u'/':
            return TokenKind::kDivide;
        case u'%':
            return Follows(u'%') ? TokenKind::kPercent : TokenKind::kRemainder;
        case u'+':
            return TokenKind::kPlus;
        case u'-':
            return TokenKind::kMinus;
        case u'<':
            // "<=" is tested before "<>", so "<=>" scans as kLessOrEqual and leaves ">" for the
            // next call.
            if (Follows(u'=')) {
                return TokenKind::kLessOrEqual;
            }
            return Follows(u'>') ? TokenKind::kNotEqual : TokenKind::kLess;
        case u'>':
            if (Follows(u'=')) {
                return TokenKind::kGreaterOrEqual;
            }
            return Follows(u'<') ? TokenKind::kNotEqual : TokenKind::kGreater;
        case u'^':
            return TokenKind::kBitwiseExclusiveOr;
        case u'&':
            return TokenKind::kBitwiseAnd;
        case u'|':
            return TokenKind::kBitwiseOr;
        default:
            // This undoes the increment above, so the unknown character stays at position_.
            --position_;
            return TokenKind::kError;
    }
}

}  // namespace vorlin
