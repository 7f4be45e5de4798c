#pragma once

#include <cstdint>

namespace vorlin {

// The calculator's operations, each raising EArithmetic instead of producing an infinite
// or undefined value, so that no such value can travel on into later operations.

inline constexpr const char* kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* kOverflowMessage = "Floating point overflow";
inline constexpr const char* kIntegerDivisionByZeroMessage = "Division by zero";

[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseInvalidOperation();
[[noreturn]] void RaiseOverflow();

// Returns value when it is finite; an infinite value is an overflow, a NaN an invalid
// operation.
double CheckedResult(double value);

// Towards zero; a value outside the 64-bit range is an invalid operation.
std::int64_t TruncateToInt64(double value);

double CheckedAdd(double left, double right);
double CheckedSubtract(double left, double right);
double CheckedMultiply(double left, double right);
double CheckedDivide(double left, double right);
// Remainder of the truncated operands, with the sign of the left one.
double IntegerRemainder(double left, double right);
// left percent of right: left * right / 100.
double PercentOf(double left, double right);
// A zero base gives 1 for a zero exponent, 0 for a positive one and a division by zero for
// a negative one; a negative base needs an integer exponent.
double CheckedPower(double base, double exponent);

double BitwiseOr(double left, double right);
double BitwiseExclusiveOr(double left, double right);
double BitwiseAnd(double left, double right);
double BitwiseNot(double value);
// 1 when the operand truncated to an integer is 0, else 0.
double LogicalNot(double value);

}  // namespace vorlin
