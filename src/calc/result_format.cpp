/*
 * Turns a calculator value into display text with at most 15 significant digits.
 * RoundToSignificantDigits splits the value into a sign, a digit string and the decimal exponent
 * of the first digit. FormatCalculatorResult then uses fixed notation for exponents from -5 to 14
 * and scientific notation otherwise, writing the caller's decimal separator. Zero, NaN and
 * infinities are handled before any digits are produced.
 */
#include "calc/result_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vorlin {

namespace {

constexpr int kSignificantDigits = 15;
// Decimal exponents of the first significant digit that are written in fixed notation:
// 0.00001 up to 15 digits before the decimal point.
constexpr int kSmallestFixedExponent = -5;
// At most 15 digits fit before the point, so exponent 14 is the last fixed one: 1e14 prints as
// 100000000000000, and 1e15 prints as 1E15.
constexpr int kLargestFixedExponent = kSignificantDigits - 1;

struct DecimalDigits {
    bool negative = false;
    std::string digits;  // without trailing zeros; the first one is not zero
    int exponent = 0;    // of the first digit
};

// The value rounded to 15 significant digits. std::to_chars rounds correctly and, unlike
// printf, never looks at the locale.
DecimalDigits RoundToSignificantDigits(double value) {
    char buffer[64];
    // Fourteen digits after the point plus the leading digit make 15 significant digits. For 1/3
    // the text is "3.33333333333333e-01".
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                      kSignificantDigits - 1);
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));

    DecimalDigits result;
    if (text.front() == '-') {
        result.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t exponent_mark = text.find('e');
    for (const char unit : text.substr(0, exponent_mark)) {
        if (unit != '.') {
            result.digits += unit;
        }
    }
    // The fixed precision adds trailing zeros; for example, 2.5 gives "2.50000000000000". The size
    // check keeps at least one digit.
    while (result.digits.size() > 1 && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    std::string_view exponent_text = text.substr(exponent_mark + 1);
    // std::from_chars rejects a leading "+" but accepts "-", so only the plus is stripped.
    if (exponent_text.front() == '+') {
        exponent_text.remove_prefix(1);
    }
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(),
                    result.exponent);
    return result;
}

void AppendAscii(std::u16string& out, std::string_view ascii) {
    for (const char unit : ascii) {
        out += static_cast<char16_t>(unit);
    }
}

void AppendFixed(std::u16string& out, const DecimalDigits& number, char16_t decimal_separator) {
    const std::string_view digits = number.digits;
    if (number.exponent < 0) {
        out += u'0';
        out += decimal_separator;
        // Exponent -3 needs two zeros after the separator, so digits "125" give 0.00125.
        out.append(static_cast<std::size_t>(-number.exponent - 1), u'0');
        AppendAscii(out, digits);
        return;
    }
    const std::size_t integer_digits = static_cast<std::size_t>(number.exponent) + 1;
    // When every digit lies before the point, zeros pad the end: digits "12" with exponent 3 give
    // 1200.
    if (digits.size() <= integer_digits) {
        AppendAscii(out, digits);
        out.append(integer_digits - digits.size(), u'0');
        return;
    }
    // Otherwise the point splits the digits, so "125" with exponent 0 gives 1.25.
    AppendAscii(out, digits.substr(0, integer_digits));
    out += decimal_separator;
    AppendAscii(out, digits.substr(integer_digits));
}

void AppendScientific(std::u16string& out, const DecimalDigits& number,
                      char16_t decimal_separator) {
    const std::string_view digits = number.digits;
    out += static_cast<char16_t>(digits.front());
    if (digits.size() > 1) {
        out += decimal_separator;
        AppendAscii(out, digits.substr(1));
    }
    out += u'E';
    if (number.exponent < 0) {
        out += u'-';
    }
    AppendAscii(out, std::to_string(std::abs(number.exponent)));
}

}  // namespace

std::u16string FormatCalculatorResult(double value, char16_t decimal_separator) {
    // This is tested first because -0.0 equals 0, which keeps the digit path from printing "-0".
    if (value == 0) {
        return u"0";
    }
    if (std::isnan(value)) {
        return u"NAN";
    }
    if (std::isinf(value)) {
        return value > 0 ? u"INF" : u"-INF";
    }
    const DecimalDigits number = RoundToSignificantDigits(value);
    std::u16string result;
    if (number.negative) {
        result += u'-';
    }
    // For example, 0.00001 has exponent -5 and prints fixed, while 0.000001 prints as 1E-6.
    if (number.exponent >= kSmallestFixedExponent && number.exponent <= kLargestFixedExponent) {
        AppendFixed(result, number, decimal_separator);
    } else {
        AppendScientific(result, number, decimal_separator);
    }
    return result;
}

}  // namespace vorlin
