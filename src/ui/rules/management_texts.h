#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ports.h"

namespace vorlin {

// The messages of the management window, as the user reads them.

// "This is a duplicate of the one used for \r\n[NAME]\r\nPlease choose something unique".
std::u16string DuplicateMessage(std::u16string_view name);
// "Are you sure you want to delete this item?\r\n[NAME]".
std::u16string DeleteItemQuestion(std::u16string_view name);
// "Are you sure you want to delete N items?".
std::u16string DeleteItemsQuestion(int count);
// "Updated N items".
std::u16string UpdatedItemsMessage(int count);
// "Your Vorlin data has been backed-up to\r\n" and the archive's full name.
std::u16string BackedUpMessage(std::u16string_view archive);
// The warning before a restore; it ends with a blank.
inline constexpr char16_t kRestoreWarning[] =
    u"This operation will restore the saved data from a previously created Vorlin backup "
    u"file. ";
// The question before an existing file is replaced: its title and "Replace existing file
// NAME?".
inline constexpr char16_t kFileExistsTitle[] = u"File Exists Alert";
std::u16string ReplaceFileQuestion(std::u16string_view name);

// The name of a new item: the moment as a day number (days since 30 December 1899 with the
// fraction of the day) in general form with up to 15 significant digits and the user's
// decimal separator, for example 41034.5567921296.
std::u16string DayNumberText(TDateTime moment, char16_t decimal_separator);


}  // namespace vorlin
