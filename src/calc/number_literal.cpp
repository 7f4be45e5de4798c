#include "calc/number_literal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "calc/checked_arithmetic.h"
#include "text/ascii.h"

namespace vorlin {

namespace {

constexpr char16_t kDegreeMark = u'`';

// Every power of ten up to 10^22 is exact in a double, and so is its product by ten.
constexpr int kLargestExactPowerOfTen = 22;
constexpr std::array<double, kLargestExactPowerOfTen + 1> kExactPowersOfTen = [] {
    std::array<double, kLargestExactPowerOfTen + 1> powers{};
    double power = 1;
    for (double& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// Beyond these, a fraction digit adds nothing and an exponent gives zero or an overflow
// anyway; the limits only keep the counters small.
constexpr int kMostFractionDigitsCounted = 400;
constexpr int kLargestExponentRead = 100000;
// The largest step that keeps 10^step finite.
constexpr int kLargestScalingStep = 308;

double PowerOfTen(int exponent) {
    if (exponent <= kLargestExactPowerOfTen) {
        return kExactPowersOfTen[static_cast<std::size_t>(exponent)];
    }
    return std::pow(10.0, exponent);
}

// value × 10^exponent, in one step whenever the power is finite so that the common cases
// round only once (2.5e-1 is exactly 0.25).
double ScaleByPowerOfTen(double value, int exponent) {
    while (exponent > 0 && value != 0 && std::isfinite(value)) {
        const int step = std::min(exponent, kLargestScalingStep);
        value *= PowerOfTen(step);
        exponent -= step;
    }
    while (exponent < 0 && value != 0) {
        const int step = std::min(-exponent, kLargestScalingStep);
        value /= PowerOfTen(step);
        exponent += step;
    }
    return value;
}

bool IsDigitOfBase(char16_t unit, int base) {
    const int value = HexDigitValue(unit);
    return value >= 0 && value < base;
}

// The characters that may form an integer with a base suffix: 0-9, A-H and a-h.
bool IsIntegerRunCharacter(char16_t unit) {
    const char16_t lower = AsciiLower(unit);
    return IsAsciiDigit(unit) || (lower >= u'a' && lower <= u'h');
}

double AccumulateDigit(double value, int base, char16_t digit) {
    return value * base + HexDigitValue(digit);
}

// Reads the digits of the base that follow position; none give 0.
double ReadDigitsOfBase(std::u16string_view text, std::size_t& position, int base) {
    double value = 0;
    while (position < text.size() && IsDigitOfBase(text[position], base)) {
        value = AccumulateDigit(value, base, text[position]);
        ++position;
    }
    return value;
}

// The whole of digits in the base, or nothing when one is not a digit of it.
std::optional<double> IntegerOfBase(std::u16string_view digits, int base) {
    double value = 0;
    for (const char16_t digit : digits) {
        if (!IsDigitOfBase(digit, base)) {
            return std::nullopt;
        }
        value = AccumulateDigit(value, base, digit);
    }
    return value;
}

// After "degrees`": optional minute digits, then optionally "`" and second digits. The
// angle is brought into one turn keeping its sign, so 450` is the same as 90`.
double ReadDegrees(double degrees, std::u16string_view text, std::size_t& position) {
    const double minutes = ReadDigitsOfBase(text, position, 10);
    double seconds = 0;
    if (position < text.size() && text[position] == kDegreeMark) {
        ++position;
        seconds = ReadDigitsOfBase(text, position, 10);
    }
    const double radians =
        CheckedResult((degrees + minutes / 60 + seconds / 3600) * std::numbers::pi / 180);
    const double full_turn = 2 * std::numbers::pi;
    return radians - full_turn * std::trunc(radians / full_turn);
}

// After the integer part of a decimal number: "." with fraction digits, then optionally an
// exponent. Returns nothing for an exponent without digits.
std::optional<double> ReadFractionAndExponent(double value, std::u16string_view text,
                                              std::size_t& position) {
    if (position >= text.size() || text[position] != u'.') {
        return value;
    }
    ++position;
    int place = 1;
    while (position < text.size() && IsAsciiDigit(text[position])) {
        if (place <= kMostFractionDigitsCounted) {
            value += (text[position] - u'0') / PowerOfTen(place);
            ++place;
        }
        ++position;
    }
    if (position >= text.size() || (text[position] != u'e' && text[position] != u'E')) {
        return value;
    }
    ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == u'+' || text[position] == u'-')) {
        negative = text[position] == u'-';
        ++position;
    }
    if (position >= text.size() || !IsAsciiDigit(text[position])) {
        return std::nullopt;
    }
    int exponent = 0;
    while (position < text.size() && IsAsciiDigit(text[position])) {
        exponent = std::min(exponent * 10 + (text[position] - u'0'), kLargestExponentRead);
        ++position;
    }
    return ScaleByPowerOfTen(value, negative ? -exponent : exponent);
}

std::optional<double> ReadDigitStartedNumber(std::u16string_view text, std::size_t& position) {
    if (text[position] == u'0' && position + 1 < text.size()) {
        const char16_t prefix = AsciiLower(text[position + 1]);
        if (prefix == u'x' || prefix == u'b') {
            position += 2;
            return ReadDigitsOfBase(text, position, prefix == u'x' ? 16 : 2);
        }
    }
    const std::size_t run_start = position;
    while (position < text.size() && IsIntegerRunCharacter(text[position])) {
        ++position;
    }
    const std::u16string_view run = text.substr(run_start, position - run_start);
    const char16_t suffix = AsciiLower(run.back());
    if (suffix == u'h') {
        return IntegerOfBase(run.substr(0, run.size() - 1), 16);
    }
    if (suffix == u'b') {
        return IntegerOfBase(run.substr(0, run.size() - 1), 2);
    }
    const std::optional<double> integer = IntegerOfBase(run, 10);
    if (!integer) {
        return std::nullopt;
    }
    if (position < text.size() && text[position] == kDegreeMark) {
        ++position;
        return ReadDegrees(*integer, text, position);
    }
    return ReadFractionAndExponent(*integer, text, position);
}

}  // namespace

bool StartsNumber(std::u16string_view text, std::size_t position) {
    if (position >= text.size()) {
        return false;
    }
    if (text[position] == u'$') {
        return position + 1 < text.size() && IsDigitOfBase(text[position + 1], 16);
    }
    return IsAsciiDigit(text[position]);
}

std::optional<double> ReadNumber(std::u16string_view text, std::size_t& position) {
    std::optional<double> value;
    if (text[position] == u'$') {
        ++position;
        value = ReadDigitsOfBase(text, position, 16);
    } else {
        value = ReadDigitStartedNumber(text, position);
    }
    if (value) {
        CheckedResult(*value);
    }
    return value;
}

}  // namespace vorlin
