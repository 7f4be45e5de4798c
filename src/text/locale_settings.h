#pragma once

#include <string>

namespace vorlin {

// The user's regional settings that shape typed output: the morning and afternoon
// designators of "%ampm%", the time separator of "%time%", and the decimal separator of
// calculator results and percentages. The platform layer fills them from the system.
struct LocaleSettings {
    std::u16string am_designator = u"AM";
    std::u16string pm_designator = u"PM";
    char16_t time_separator = u':';
    char16_t decimal_separator = u'.';
};

}  // namespace vorlin
