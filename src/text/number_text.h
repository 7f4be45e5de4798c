#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlin {

// Reads a whole text as a signed integer the way the data files were always read: leading
// blanks are skipped, then an optional sign and either decimal digits or a hexadecimal
// number written "$FF" or "0xFF" (hexadecimal numbers may use the full unsigned width and
// wrap into the signed range). Anything else, or a value out of range, gives nothing.
std::optional<std::int32_t> ParseInt32(std::u16string_view text);
std::optional<std::int64_t> ParseInt64(std::u16string_view text);
// The same for 8-bit text (digits, signs and "$" are ASCII in every code page).
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

std::u16string IntToText(std::int64_t value);

}  // namespace vorlin
