/*
 * Wraps each arithmetic and bitwise operation so that a non-finite outcome becomes an EArithmetic
 * exception rather than a value. Floating operations compute the IEEE result and pass it through
 * CheckedResult. Integer-style operations first convert their operands with TruncateToInt64, which
 * rejects anything outside the signed 64-bit range, and then convert the integer result back to
 * double.
 */
#include "calc/checked_arithmetic.h"

#include <cmath>

#include "calc/calculator.h"

namespace vorlin {

namespace {

// 2^63: the first double above the signed 64-bit range; every double below it and at or
// above its negative truncates to a representable integer.
constexpr double kInt64RangeEnd = 9223372036854775808.0;

}  // namespace

void RaiseDivisionByZero() {
    throw EArithmetic(kDivisionByZeroMessage);
}

void RaiseInvalidOperation() {
    throw EArithmetic(kInvalidOperationMessage);
}

void RaiseOverflow() {
    throw EArithmetic(kOverflowMessage);
}

double CheckedResult(double value) {
    if (std::isnan(value)) {
        RaiseInvalidOperation();
    }
    if (std::isinf(value)) {
        RaiseOverflow();
    }
    return value;
}

std::int64_t TruncateToInt64(double value) {
    const double whole = std::trunc(value);
    // The negated comparison also rejects NaN, because every comparison with NaN is false. For
    // example, 9.3e18 truncates to itself and fails the upper bound.
    if (!(whole >= -kInt64RangeEnd && whole < kInt64RangeEnd)) {
        RaiseInvalidOperation();
    }
    return static_cast<std::int64_t>(whole);
}

double CheckedAdd(double left, double right) {
    return CheckedResult(left + right);
}

double CheckedSubtract(double left, double right) {
    return CheckedResult(left - right);
}

double CheckedMultiply(double left, double right) {
    return CheckedResult(left * right);
}

double CheckedDivide(double left, double right) {
    // The zero divisor is caught before dividing, so 0/0 is reported as an invalid operation and
    // any other x/0 as a division by zero, instead of the division yielding NaN or infinity.
    if (right == 0) {
        if (left == 0) {
            RaiseInvalidOperation();
        }
        RaiseDivisionByZero();
    }
    return CheckedResult(left / right);
}

double IntegerRemainder(double left, double right) {
    const std::int64_t dividend = TruncateToInt64(left);
    const std::int64_t divisor = TruncateToInt64(right);
    if (divisor == 0) {
        throw EArithmetic(kIntegerDivisionByZeroMessage);
    }
    // The smallest integer divided by -1 overflows in the hardware; its remainder is 0.
    if (divisor == -1) {
        return 0;
    }
    // C++ % truncates toward zero, so -7 % 3 gives -1, which takes the dividend's sign.
    return static_cast<double>(dividend % divisor);
}

double PercentOf(double left, double right) {
    // Only the product is checked, since dividing a finite value by 100 cannot overflow.
    return CheckedMultiply(left, right) / 100;
}

double CheckedPower(double base, double exponent) {
    if (base == 0) {
        if (exponent == 0) {
            return 1;
        }
        if (exponent < 0) {
            RaiseDivisionByZero();
        }
        return 0;
    }
    // std::pow gives NaN for a negative base with a non-integer exponent, so this case raises
    // before the call. For example, (-8)**0.5 raises, while (-8)**3 gives -512.
    if (base < 0 && std::trunc(exponent) != exponent) {
        RaiseInvalidOperation();
    }
    return CheckedResult(std::pow(base, exponent));
}

double BitwiseOr(double left, double right) {
    return static_cast<double>(TruncateToInt64(left) | TruncateToInt64(right));
}

double BitwiseExclusiveOr(double left, double right) {
    return static_cast<double>(TruncateToInt64(left) ^ TruncateToInt64(right));
}

double BitwiseAnd(double left, double right) {
    return static_cast<double>(TruncateToInt64(left) & TruncateToInt64(right));
}

double BitwiseNot(double value) {
    return static_cast<double>(~TruncateToInt64(value));
}

double LogicalNot(double value) {
    return TruncateToInt64(value) == 0 ? 1 : 0;
}

}  // namespace vorlin
