#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/date_time.h"

namespace vorlin {

// How attribute values of the data files are read: a missing or unreadable value takes
// the default, numbers are clamped into their range, never rejected.
//
// The readers take the raw value as the scanner gives it, nothing when the attribute is
// missing. Numbers and flags are read from the bytes as they stand: digits, signs, "$",
// "x" and "t" are ASCII in both encodings, and no other byte decodes to an ASCII character,
// so decoding first would give the same results at a higher cost.

std::int32_t AttributeNumber(std::optional<std::string_view> raw, std::int32_t minimum,
                             std::int32_t maximum, std::int32_t default_value);
// True when the value starts with "t" or "T".
bool AttributeFlag(std::optional<std::string_view> raw);
const char16_t* BoolToText(bool value);
// The value with two decimals, as in "12.50", with the given decimal separator.
std::u16string FixedTwoDecimals(double value, char16_t decimal_separator);

// The text of a raw attribute value in the file's encoding: Windows-1252, or UTF-8 for a
// file that starts with a UTF-8 byte order mark (bytes that are not UTF-8 there are read
// as Windows-1252).
enum class FileEncoding { Windows1252, Utf8 };
std::u16string DecodeAttribute(std::string_view raw, FileEncoding encoding);
// The same, with the empty text for a missing attribute.
std::u16string AttributeText(std::optional<std::string_view> raw, FileEncoding encoding);

// The encoding of a whole file and the bytes after its byte order mark, if any.
FileEncoding DetectEncoding(std::string_view& bytes);

}  // namespace vorlin
