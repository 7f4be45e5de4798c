#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// TDateTime, the form of every time stamp: days since 1899-12-30, the time of day as the
// fraction.
#include "platform/ports.h"

namespace vorlin {

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int day_of_week = 7;  // 1 = Sunday ... 7 = Saturday
};

bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);

// Throws std::invalid_argument when the parts do not form a valid date and time.
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);
DateTimeParts DecodeDateTime(TDateTime value);

// The whole day of a value (midnight), as the date part of a TDateTime.
TDateTime DateOf(TDateTime value);

// "yyyy-mm-dd", "hh:nn:ss", and the two joined by a blank with the time left out at
// exactly midnight: the fixed formats of the data files and of the date tokens. The
// time's separator can be the locale's.
std::u16string FormatDate(TDateTime value);
std::u16string FormatTime(TDateTime value, char16_t separator = u':');
std::u16string FormatDateTime(TDateTime value);

// At least two digits, zero-padded: "07"; a negative value keeps its sign ahead of the
// digits ("-01").
std::u16string TwoDigits(int value);

// Lenient readers for those formats: a date is year-month-day (one to four digit year,
// two-digit years in the current century window, one or two digit month and day); a
// date-time is a date optionally followed by blanks and h:m or h:m:s. Blanks around are
// allowed. Nothing when the text does not convert.
std::optional<TDateTime> ParseDate(std::u16string_view text);
std::optional<TDateTime> ParseDateTime(std::u16string_view text);

}  // namespace vorlin
