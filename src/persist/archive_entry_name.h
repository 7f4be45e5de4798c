#pragma once

// How entry names are stored in a zip archive and turned into file names. Internal to the
// archive code.

#include <optional>
#include <string>
#include <string_view>

namespace vorlin {

// The stored form of an entry name: UTF-8. Names outside ASCII need the archive's UTF-8 flag
// (general purpose bit 11) so that other tools do not read them as code page 437.
std::string EncodeEntryName(std::u16string_view name);
bool NeedsUtf8Flag(std::u16string_view name);

// A stored name back as text. Valid UTF-8 is taken as UTF-8 whether or not the flag is set
// (many tools write UTF-8 without it); anything else is code page 437, as the format defines.
std::u16string DecodeEntryName(std::string_view stored);

// The file name an entry is restored under: the part after the last "/", "\" or ":" (drive
// letters too, so a name can never point outside the target folder). Nothing when no usable
// file name is left: empty, only dots and blanks, a character no Windows file name may hold,
// or a device name such as "CON" or "lpt1.txt".
std::optional<std::u16string> PlainEntryName(std::u16string_view entry_name);

// Two entry names that would end up as the same file on Windows: letter case is ignored.
bool SameEntryName(std::u16string_view left, std::u16string_view right);

}  // namespace vorlin
