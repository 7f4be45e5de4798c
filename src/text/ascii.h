#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace vorlin {

// Lower-casing for keys and most comparisons changes only A to Z.
constexpr char16_t AsciiLower(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

constexpr bool IsAsciiUpper(char16_t unit) {
    return unit >= u'A' && unit <= u'Z';
}
constexpr bool IsAsciiLowerLetter(char16_t unit) {
    return unit >= u'a' && unit <= u'z';
}
constexpr bool IsAsciiDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}
constexpr bool IsAsciiLetter(char16_t unit) {
    return IsAsciiUpper(unit) || IsAsciiLowerLetter(unit);
}

// The value of a hexadecimal digit (0-9, A-F, a-f), or -1 for any other character.
constexpr int HexDigitValue(char16_t unit) {
    if (IsAsciiDigit(unit)) {
        return unit - u'0';
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    if (unit >= u'a' && unit <= u'f') {
        return unit - u'a' + 10;
    }
    return -1;
}

// A "word character" of the patterns: an ASCII letter, digit or underscore.
constexpr bool IsWordCharacter(char16_t unit) {
    return IsAsciiLetter(unit) || IsAsciiDigit(unit) || unit == u'_';
}

inline std::u16string AsciiLowerCase(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& unit : result) {
        unit = AsciiLower(unit);
    }
    return result;
}

// Equal once A to Z are lower-cased on both sides.
constexpr bool EqualIgnoringAsciiCase(std::u16string_view left, std::u16string_view right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](char16_t a, char16_t b) { return AsciiLower(a) == AsciiLower(b); });
}

// Where `lowered_needle` first stands in `text` read with A to Z lower-cased, or npos;
// like find on AsciiLowerCase(text), without the copy. The needle is taken as it is.
inline std::size_t FindAsciiLowered(std::u16string_view text, std::u16string_view lowered_needle) {
    const auto found = std::search(
        text.begin(), text.end(), lowered_needle.begin(), lowered_needle.end(),
        [](char16_t unit, char16_t needle_unit) { return AsciiLower(unit) == needle_unit; });
    if (found == text.end() && !lowered_needle.empty()) {
        return std::u16string_view::npos;
    }
    return static_cast<std::size_t>(found - text.begin());
}

}  // namespace vorlin
