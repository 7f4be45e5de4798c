/*
 * Converts TDateTime values to and from calendar parts, and formats and parses the fixed date and
 * time texts. Both directions count days from 0001-01-01: DaysFromCivilStart gives that count, and
 * kEpochOffset shifts it to the TDateTime origin. The parsers read through a Cursor. ReadDate
 * validates the date, and ParseDateTime range-checks the time itself, so EncodeDateTime, which
 * throws on bad parts, is only reached with valid ones and a bad text yields nothing.
 */
#include "text/date_time.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "text/utf.h"

namespace vorlin {

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 0001-01-01 to the given date (proleptic Gregorian calendar).
std::int64_t DaysFromCivilStart(int year, int month, int day) {
    // Days before each month in a common year. The leap day is added separately, only for months
    // after February.
    static constexpr int kDaysBeforeMonth[12] = {0,   31,  59,  90,  120, 151,
                                                 181, 212, 243, 273, 304, 334};
    const std::int64_t previous_years = year - 1;
    // Whole years before `year`, plus their Gregorian leap days. For example, 0001-03-01 gives 0 +
    // 59 + 1 - 1 = 59.
    std::int64_t days =
        previous_years * 365 + previous_years / 4 - previous_years / 100 + previous_years / 400;
    days += kDaysBeforeMonth[month - 1];
    if (month > 2 && IsLeapYear(year)) {
        ++days;
    }
    return days + day - 1;
}

// 1899-12-30 counted from 0001-01-01.
const std::int64_t kEpochOffset = DaysFromCivilStart(1899, 12, 30);

struct NumberRun {
    int value = 0;
    int digits = 0;
};

class Cursor {
  public:
    explicit Cursor(std::u16string_view text) : text_(text) {}

    void SkipBlanks() {
        while (position_ < text_.size() && text_[position_] == u' ') {
            ++position_;
        }
    }
    bool AtEnd() const { return position_ >= text_.size(); }
    bool Take(char16_t expected) {
        if (!AtEnd() && text_[position_] == expected) {
            ++position_;
            return true;
        }
        return false;
    }
    // A run longer than max_digits fails instead of stopping short, so "12345" is no year. Every
    // caller gives up on failure, so where the cursor is left then does not matter.
    std::optional<NumberRun> Number(int max_digits) {
        NumberRun run;
        while (!AtEnd() && text_[position_] >= u'0' && text_[position_] <= u'9') {
            if (run.digits == max_digits) {
                return std::nullopt;
            }
            run.value = run.value * 10 + (text_[position_] - u'0');
            ++run.digits;
            ++position_;
        }
        if (run.digits == 0) {
            return std::nullopt;
        }
        return run;
    }

  private:
    std::u16string_view text_;
    std::size_t position_ = 0;
};

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// A valid date, as its parts, so that a time can still be added before it is encoded.
std::optional<CalendarDate> ReadDate(Cursor& cursor) {
    const auto year = cursor.Number(4);
    if (!year || !cursor.Take(u'-')) {
        return std::nullopt;
    }
    const auto month = cursor.Number(2);
    if (!month || !cursor.Take(u'-')) {
        return std::nullopt;
    }
    const auto day = cursor.Number(2);
    if (!day) {
        return std::nullopt;
    }
    int full_year = year->value;
    // "24-3-5" reads as 2024-03-05, and a one-digit "7" becomes 2007, but a three-digit "999"
    // stays year 999.
    if (year->digits <= 2) {
        full_year += 2000;  // the century window of a two-digit year, as typed today
    }
    if (!IsValidDate(full_year, month->value, day->value)) {
        return std::nullopt;
    }
    return CalendarDate{full_year, month->value, day->value};
}

std::u16string FormatDateParts(const DateTimeParts& parts) {
    char buffer[16];
    // %04d pads the year, so year 5 prints as "0005".
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
    return AsciiToUtf16(buffer);
}

std::u16string FormatTimeParts(const DateTimeParts& parts, char16_t separator) {
    std::u16string text = TwoDigits(parts.hour);
    text += separator;
    text += TwoDigits(parts.minute);
    text += separator;
    text += TwoDigits(parts.second);
    return text;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
    // The month is tested before DaysInMonth is called, because it indexes its table by month - 1.
    // The && order keeps a month such as 13 from reaching it.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) {
        return 29;
    }
    return kDays[month - 1];
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw std::invalid_argument("invalid date or time");
    }
    // Example: 1900-01-01 12:00 gives days 693595 - 693593 = 2 and time 43,200,000 / 86,400,000 =
    // 0.5, so the value is 2.5.
    const auto days = static_cast<double>(DaysFromCivilStart(year, month, day) - kEpochOffset);
    const double time =
        static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) /
        static_cast<double>(kMillisecondsPerDay);
    // Before the epoch the fraction still counts forward from midnight, as the whole part
    // counts backward: a negative day number with a positive time.
    return days >= 0 ? days + time : days - time;
}

DateTimeParts DecodeDateTime(TDateTime value) {
    // The whole part and the unsigned fraction are taken apart, which mirrors the encoding. For
    // example, -1.25 decodes as day -1 at 06:00.
    std::int64_t whole_days = static_cast<std::int64_t>(std::trunc(value));
    std::int64_t milliseconds = std::llround(std::fabs(value - std::trunc(value)) *
                                             static_cast<double>(kMillisecondsPerDay));
    // A fraction just below 1 can round to a full day's milliseconds. That day carries into the
    // whole part, away from zero.
    if (milliseconds >= kMillisecondsPerDay) {
        milliseconds -= kMillisecondsPerDay;
        whole_days += value >= 0 ? 1 : -1;
    }
    DateTimeParts parts;
    // kEpochOffset is 693593, so TDateTime 0 is day 693593 here. Day number 0 gives weekday (0 + 7
    // + 1) % 7 + 1 = 2, which is Monday in the 1 = Sunday numbering.
    std::int64_t day_number = whole_days + kEpochOffset;  // days since 0001-01-01
    // Weekday: 0001-01-01 was a Monday.
    parts.day_of_week = static_cast<int>(((day_number % 7) + 7 + 1) % 7) + 1;
    // Dividing by 366 gives a first estimate. The two loops then move to the year whose 1 January
    // is the last one not after day_number, and the month loop does the same within that year.
    int year = static_cast<int>(day_number / 366) + 1;
    while (DaysFromCivilStart(year + 1, 1, 1) <= day_number) {
        ++year;
    }
    while (year > 1 && DaysFromCivilStart(year, 1, 1) > day_number) {
        --year;
    }
    int month = 1;
    while (month < 12 && DaysFromCivilStart(year, month + 1, 1) <= day_number) {
        ++month;
    }
    parts.year = year;
    parts.month = month;
    parts.day = static_cast<int>(day_number - DaysFromCivilStart(year, month, 1)) + 1;
    parts.millisecond = static_cast<int>(milliseconds % 1000);
    const auto seconds = milliseconds / 1000;
    parts.second = static_cast<int>(seconds % 60);
    parts.minute = static_cast<int>((seconds / 60) % 60);
    // No modulo 24 is needed, since milliseconds is already below one day.
    parts.hour = static_cast<int>(seconds / 3600);
    return parts;
}

TDateTime DateOf(TDateTime value) {
    const DateTimeParts parts = DecodeDateTime(value);
    // Re-encoding only the date drops the time. A negative value keeps its day, so -1.25 becomes
    // -1.
    return EncodeDateTime(parts.year, parts.month, parts.day);
}

std::u16string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2d", value);
    return AsciiToUtf16(buffer);
}

std::u16string FormatDate(TDateTime value) {
    return FormatDateParts(DecodeDateTime(value));
}

std::u16string FormatTime(TDateTime value, char16_t separator) {
    return FormatTimeParts(DecodeDateTime(value), separator);
}

std::u16string FormatDateTime(TDateTime value) {
    const DateTimeParts parts = DecodeDateTime(value);
    // Milliseconds are not tested, so 00:00:00.500 still prints as the date alone.
    if (parts.hour == 0 && parts.minute == 0 && parts.second == 0) {
        return FormatDateParts(parts);
    }
    return FormatDateParts(parts) + u" " + FormatTimeParts(parts, u':');
}

std::optional<TDateTime> ParseDate(std::u16string_view text) {
    Cursor cursor(text);
    cursor.SkipBlanks();
    const auto date = ReadDate(cursor);
    cursor.SkipBlanks();
    if (!date || !cursor.AtEnd()) {
        return std::nullopt;
    }
    // ReadDate has already validated the date, so this call does not throw.
    return EncodeDateTime(date->year, date->month, date->day);
}

std::optional<TDateTime> ParseDateTime(std::u16string_view text) {
    Cursor cursor(text);
    cursor.SkipBlanks();
    const auto date = ReadDate(cursor);
    if (!date) {
        return std::nullopt;
    }
    cursor.SkipBlanks();
    // A date with nothing after it is accepted, as midnight.
    if (cursor.AtEnd()) {
        return EncodeDateTime(date->year, date->month, date->day);
    }
    const auto hour = cursor.Number(2);
    if (!hour || !cursor.Take(u':')) {
        return std::nullopt;
    }
    const auto minute = cursor.Number(2);
    if (!minute) {
        return std::nullopt;
    }
    int second = 0;
    // Seconds are optional: "10:30" leaves second at 0.
    if (cursor.Take(u':')) {
        const auto seconds = cursor.Number(2);
        if (!seconds) {
            return std::nullopt;
        }
        second = seconds->value;
    }
    cursor.SkipBlanks();
    // These range checks keep EncodeDateTime from throwing on input such as "25:00". Trailing text
    // such as "10:30 pm" also fails here.
    if (!cursor.AtEnd() || hour->value > 23 || minute->value > 59 || second > 59) {
        return std::nullopt;
    }
    return EncodeDateTime(date->year, date->month, date->day, hour->value, minute->value, second);
}

}  // namespace vorlin
