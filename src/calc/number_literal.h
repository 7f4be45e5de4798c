#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vorlin {

// Whether a number starts at position: a decimal digit, or "$" followed by a hexadecimal
// digit.
bool StartsNumber(std::u16string_view text, std::size_t position);

// Reads the number that starts at position (StartsNumber is true there) and moves position
// past it. The forms: "$FF", "0xFF", "0b101", "0FFh", "101b", decimal integers with an
// optional fraction and, after the fraction, an exponent ("2.5e-1"), and angles in degrees
// written with grave accents (90`, 30`30, 30`30`15), given in radians. Returns nothing for
// a malformed number, such as a digit outside the base or "12e3" (an exponent needs the
// fraction). Throws EArithmetic when the value is too large to represent.
std::optional<double> ReadNumber(std::u16string_view text, std::size_t& position);

}  // namespace vorlin
