#pragma once

#include <string>

namespace vorlin {

// The value as the calculator types it: rounded to 15 significant digits without trailing
// zeros, in fixed notation when it has at most 15 digits before the decimal point and is at
// least 0.00001 in magnitude, otherwise as mantissa, "E" and exponent ("1E20", "1.5E-7").
// Zero, negative zero included, is "0".
std::u16string FormatCalculatorResult(double value, char16_t decimal_separator = u'.');

}  // namespace vorlin
