/*
 * Converts integer text to and from 16- and 8-bit strings. Each public parser forwards to
 * ParseSigned, which strips blanks and the sign and picks the base from a "$" or "0x" prefix. It
 * leaves the digit loop and the overflow check to ParseMagnitude, whose limit depends on the sign
 * and the base.
 */
#include "text/number_text.h"

#include <limits>

#include "text/ascii.h"
#include "text/utf.h"

namespace vorlin {

namespace {

// Parses into an unsigned magnitude no larger than `limit`; returns nothing on overflow
// or on a stray character.
template <typename Char>
std::optional<std::uint64_t> ParseMagnitude(std::basic_string_view<Char> digits, unsigned base,
                                            std::uint64_t limit) {
    // An empty digit run, as in "", "-" or "$", is no number.
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const Char character : digits) {
        // Widening through the unsigned type keeps a byte above 127 of 8-bit text from turning
        // negative before HexDigitValue sees it. A negative answer marks a non-digit, and the base
        // test rejects "A" to "F" in decimal.
        const int value_of_digit = HexDigitValue(
            static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(character)));
        if (value_of_digit < 0 || static_cast<unsigned>(value_of_digit) >= base) {
            return std::nullopt;
        }
        const auto digit = static_cast<unsigned>(value_of_digit);
        // Checks before multiplying, so the value never exceeds `limit` and never wraps. With base
        // 10 and limit 2147483647, value 214748364 and digit 8 give 214748364 > 214748363, so
        // "2147483648" is refused.
        if (value > (limit - digit) / base) {
            return std::nullopt;
        }
        value = value * base + digit;
    }
    return value;
}

template <typename Signed, typename Char>
std::optional<Signed> ParseSigned(std::basic_string_view<Char> text) {
    using Unsigned = std::make_unsigned_t<Signed>;
    std::size_t index = 0;
    // Only leading spaces are skipped; a trailing space reaches ParseMagnitude as a stray
    // character.
    while (index < text.size() && text[index] == ' ') {
        ++index;
    }
    bool negative = false;
    if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
        negative = text[index] == '-';
        ++index;
    }
    std::basic_string_view<Char> rest = text.substr(index);
    // "$" or "0x" starts a hexadecimal number, which may use the full unsigned range.
    std::size_t hex_prefix = 0;
    if (!rest.empty() && rest.front() == '$') {
        hex_prefix = 1;
    } else if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        hex_prefix = 2;
    }
    if (hex_prefix != 0) {
        const auto magnitude =
            ParseMagnitude(rest.substr(hex_prefix), 16, std::numeric_limits<Unsigned>::max());
        if (!magnitude) {
            return std::nullopt;
        }
        // The unsigned bits are reinterpreted, so for ParseInt32 "$FFFFFFFF" gives -1, and so does
        // "-$1".
        const auto value = static_cast<Signed>(static_cast<Unsigned>(*magnitude));
        return negative ? static_cast<Signed>(Unsigned{0} - static_cast<Unsigned>(value)) : value;
    }
    // A negative decimal may reach one past the signed maximum. "-2147483648" has magnitude
    // 2147483648, and negating that in the unsigned type gives the bits of the signed minimum.
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(std::numeric_limits<Signed>::max()) + 1
                 : static_cast<std::uint64_t>(std::numeric_limits<Signed>::max());
    const auto magnitude = ParseMagnitude(rest, 10, limit);
    if (!magnitude) {
        return std::nullopt;
    }
    if (negative) {
        return static_cast<Signed>(Unsigned{0} - static_cast<Unsigned>(*magnitude));
    }
    return static_cast<Signed>(*magnitude);
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::u16string_view text) {
    return ParseSigned<std::int32_t>(text);
}

std::optional<std::int64_t> ParseInt64(std::u16string_view text) {
    return ParseSigned<std::int64_t>(text);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return ParseSigned<std::int32_t>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseSigned<std::int64_t>(text);
}

std::u16string IntToText(std::int64_t value) {
    return AsciiToUtf16(std::to_string(value));
}

}  // namespace vorlin
