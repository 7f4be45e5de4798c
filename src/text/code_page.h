#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlin {

// Windows-1252, the 8-bit code page of the data files: what Western Windows systems wrote
// them in, and what stands in for the system code page elsewhere. The five byte values
// the code page leaves undefined map to the control characters of the same number, so
// every byte reads and writes back unchanged.

// The byte of a code unit, or nothing when the code page lacks it.
std::optional<std::uint8_t> ToWindows1252(char16_t unit);
char16_t FromWindows1252(std::uint8_t byte);

std::u16string DecodeWindows1252(std::string_view bytes);

// The text of a file written by an editor or fetched from elsewhere. Editors write UTF-8
// today, older Windows ones wrote the code page. A text in the code page with any letter
// beyond ASCII is hardly ever valid UTF-8 by chance, so bytes that are valid UTF-8 are taken
// as such, byte order mark or not; anything else keeps every byte as its code-page character.
std::u16string DecodeTextFile(std::string_view bytes);

// Every code unit must be one the code page holds (callers escape the others first);
// anything else is written as "?".
void AppendWindows1252(std::string& out, std::u16string_view text);

}  // namespace vorlin
