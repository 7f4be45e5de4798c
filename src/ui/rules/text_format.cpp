/*
 * Fills message patterns with values that are already text, and writes whole numbers as decimal
 * text for them, so numbers pass through NumberText before FormatText.
 */
#include "ui/rules/text_format.h"

#include <string>

#include "text/utf.h"

namespace vorlin {

std::u16string FormatText(std::u16string_view pattern,
                          std::initializer_list<std::u16string> values) {
    std::u16string text;
    auto value = values.begin();
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        // A '%' at the very end of the pattern sees a NUL after it and is copied as it stands.
        const char16_t next = index + 1 < pattern.size() ? pattern[index + 1] : u'\0';
        if (pattern[index] == u'%' && next == u'%') {
            text += u'%';
            ++index;
        } else if (pattern[index] == u'%' && (next == u's' || next == u'd') &&
                   value != values.end()) {
            text += *value++;
            ++index;
        } else {
            text += pattern[index];
        }
    }
    return text;
}

std::u16string NumberText(std::int64_t value) {
    return AsciiToUtf16(std::to_string(value));
}

}  // namespace vorlin
