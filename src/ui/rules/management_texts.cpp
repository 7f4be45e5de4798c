/*
 * Builds the management window's messages by putting a name, count or archive path into fixed
 * text. It also writes a moment as a day number with the user's decimal separator, for a new
 * item's name.
 */
#include "ui/rules/management_texts.h"

#include <cstdio>

#include "text/date_time.h"
#include "text/utf.h"

namespace vorlin {

namespace {

// The value's decimal digits in ASCII, widened to UTF-16; a negative count keeps its minus sign.
std::u16string Number(int value) {
    return AsciiToUtf16(std::to_string(value));
}

}  // namespace

std::u16string DuplicateMessage(std::u16string_view name) {
    return u"This is a duplicate of the one used for \r\n[" + std::u16string(name) +
           u"]\r\nPlease choose something unique";
}

std::u16string DeleteItemQuestion(std::u16string_view name) {
    return u"Are you sure you want to delete this item?\r\n[" + std::u16string(name) + u"]";
}

std::u16string DeleteItemsQuestion(int count) {
    return u"Are you sure you want to delete " + Number(count) + u" items?";
}

std::u16string UpdatedItemsMessage(int count) {
    return u"Updated " + Number(count) + u" items";
}

std::u16string BackedUpMessage(std::u16string_view archive) {
    return u"Your Vorlin data has been backed-up to\r\n" + std::u16string(archive);
}

std::u16string ReplaceFileQuestion(std::u16string_view name) {
    return u"Replace existing file " + std::u16string(name) + u"?";
}

std::u16string DayNumberText(TDateTime moment, char16_t decimal_separator) {
    char digits[40];
    // %.15G keeps up to 15 significant digits and drops trailing zeros, so a moment at midnight
    // prints with no point at all.
    std::snprintf(digits, sizeof digits, "%.15G", moment);
    std::u16string text = AsciiToUtf16(digits);
    for (char16_t& unit : text) {
        // In the fixed-notation output the only point is the decimal one, so 41034.5 becomes
        // 41034,5 when the separator is a comma.
        if (unit == u'.') {
            unit = decimal_separator;
        }
    }
    return text;
}

}  // namespace vorlin
