#pragma once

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

}  // namespace vorlin
