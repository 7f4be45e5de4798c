#pragma once

#include <optional>
#include <string_view>

namespace vorlin {

// The calculator's own names, lower-case: the constants "pi" and "e", and the functions
// round, trunc, int, frac, sin, cos, tan, atan, ln, exp, sign, sgn and xsgn. Angles are in
// radians. Nothing for any other name; a failing function throws EArithmetic.
std::optional<double> BuiltInConstant(std::u16string_view name);
std::optional<double> CallBuiltInFunction(std::u16string_view name, double argument);

}  // namespace vorlin
