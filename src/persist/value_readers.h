#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/date_time.h"

namespace vorlin {

// How attribute values of the data files are read: a missing or unreadable value takes
// the default, numbers are clamped into their range, never rejected.

std::int32_t StrToIntRange(std::u16string_view text, std::int32_t minimum, std::int32_t maximum,
                           std::int32_t default_value);
std::int64_t StrToInt64Range(std::u16string_view text, std::int64_t minimum, std::int64_t maximum,
                             std::int64_t default_value);
// True when the text starts with "t" or "T".
bool TextToBool(std::u16string_view text);
const char16_t* BoolToText(bool value);

// The text of a raw attribute value in the file's encoding: Windows-1252, or UTF-8 for a
// file that starts with a UTF-8 byte order mark (bytes that are not UTF-8 there are read
// as Windows-1252).
enum class FileEncoding { Windows1252, Utf8 };
std::u16string DecodeAttribute(std::string_view raw, FileEncoding encoding);

// The encoding of a whole file and the bytes after its byte order mark, if any.
FileEncoding DetectEncoding(std::string_view& bytes);

}  // namespace vorlin
