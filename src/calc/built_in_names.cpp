/*
 * Looks up the constants and one-argument functions that calculations may name. BuiltInConstant
 * compares the name against "pi" and "e". CallBuiltInFunction walks the kFunctions table in order,
 * compares names exactly and case-sensitively, and calls the first match. An unknown name gives
 * std::nullopt, so a caller can tell a name it does not know from a computed result. Domain and
 * overflow errors come from the checked_arithmetic helpers rather than from a return value.
 */
#include "calc/built_in_names.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "calc/checked_arithmetic.h"

namespace vorlin {

namespace {

// Users have always got this ten-digit value for "e", not the full-precision one.
constexpr double kEulerNumber = 2.718281828;

// Halves go to the even neighbour, whatever rounding mode the floating-point unit is in.
double RoundHalfToEven(double value) {
    // Rounding by floor and remainder ignores the rounding mode: 2.5 gives below 2, rest 0.5, and
    // 2 is even, so 2; 3.5 gives 4; -2.5 gives below -3 and fmod -1, so -2.
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest < 0.5) {
        return below;
    }
    if (rest > 0.5) {
        return below + 1;
    }
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// Goes through a 64-bit integer, unlike IntegerPart, which truncates the double itself with
// std::trunc.
double TruncateThroughInteger(double value) {
    return static_cast<double>(TruncateToInt64(value));
}

double IntegerPart(double value) {
    return std::trunc(value);
}

// Keeps the sign of its argument: -2.75 gives -0.75.
double FractionalPart(double value) {
    return value - std::trunc(value);
}

double Sine(double value) {
    return std::sin(value);
}

double Cosine(double value) {
    return std::cos(value);
}

double Tangent(double value) {
    // Tangent is sin over cos through CheckedDivide rather than std::tan.
    return CheckedDivide(std::sin(value), std::cos(value));
}

double ArcTangent(double value) {
    return std::atan(value);
}

double NaturalLogarithm(double value) {
    // Zero is tested before negatives, so ln(0) is reported as division by zero and ln(-1) as an
    // invalid operation.
    if (value == 0) {
        RaiseDivisionByZero();
    }
    if (value < 0) {
        RaiseInvalidOperation();
    }
    return std::log(value);
}

double Exponential(double value) {
    return CheckedResult(std::exp(value));
}

double Sign(double value) {
    if (value > 0) {
        return 1;
    }
    return value < 0 ? -1 : 0;
}

// Not the same as "sign": sgn(-3) gives 0, while sign(-3) gives -1.
double PositiveIndicator(double value) {
    return value > 0 ? 1 : 0;
}

// Negatives become 0 and everything else passes through: xsgn(-3) is 0 and xsgn(2.5) is 2.5.
double NonNegativePart(double value) {
    return value >= 0 ? value : 0;
}

using Function = double (*)(double);

// The array length of 13 is the entry count; because the lookup takes the first match, each name
// should appear only once.
constexpr std::array<std::pair<std::u16string_view, Function>, 13> kFunctions{{
    {u"round", RoundHalfToEven},
    {u"trunc", TruncateThroughInteger},
    {u"int", IntegerPart},
    {u"frac", FractionalPart},
    {u"sin", Sine},
    {u"cos", Cosine},
    {u"tan", Tangent},
    {u"atan", ArcTangent},
    {u"ln", NaturalLogarithm},
    {u"exp", Exponential},
    {u"sign", Sign},
    {u"sgn", PositiveIndicator},
    {u"xsgn", NonNegativePart},
}};

}  // namespace

std::optional<double> BuiltInConstant(std::u16string_view name) {
    if (name == u"pi") {
        return std::numbers::pi;
    }
    if (name == u"e") {
        return kEulerNumber;
    }
    return std::nullopt;
}

std::optional<double> CallBuiltInFunction(std::u16string_view name, double argument) {
    for (const auto& [function_name, function] : kFunctions) {
        if (function_name == name) {
            return function(argument);
        }
    }
    return std::nullopt;
}

}  // namespace vorlin
