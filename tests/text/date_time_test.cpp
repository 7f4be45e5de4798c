/*
 * Checks the TDateTime helpers. A value counts whole days from the day EncodeDateTime(1899, 12,
 * 30) maps to 0, with the time of day as a fraction. Decoding gives back the parts plus a weekday,
 * formatting uses fixed year-month-day layouts, and parsing accepts a few spellings but refuses
 * impossible dates.
 */
#include <gtest/gtest.h>

#include "support/text_literals.h"
#include "text/date_time.h"

namespace vorlin {
namespace {

TEST(DateTime, EncodesDaysSinceTheEpochOfTheDataFiles) {
    EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0.0);
    // The result is 2 rather than 1 because the day before is day 1.
    EXPECT_EQ(EncodeDateTime(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDateTime(2012, 5, 4), 41033.0);
    // Worked example: 18 hours add 18/24 = 0.75 to day 41033. EXPECT_DOUBLE_EQ tolerates rounding
    // in that fraction.
    EXPECT_DOUBLE_EQ(EncodeDateTime(2012, 5, 4, 18), 41033.75);
    EXPECT_THROW(EncodeDateTime(2011, 2, 29), std::invalid_argument);
}

TEST(DateTime, DecodesBackIncludingWeekday) {
    const DateTimeParts parts = DecodeDateTime(EncodeDateTime(2024, 2, 29, 23, 59, 58, 999));
    EXPECT_EQ(parts.year, 2024);
    EXPECT_EQ(parts.month, 2);
    EXPECT_EQ(parts.day, 29);
    EXPECT_EQ(parts.hour, 23);
    EXPECT_EQ(parts.minute, 59);
    EXPECT_EQ(parts.second, 58);
    EXPECT_EQ(parts.millisecond, 999);
    // Weekdays here are numbered from 1 for Sunday, so Thursday is 5 and Saturday is 7.
    EXPECT_EQ(parts.day_of_week, 5);              // Thursday
    EXPECT_EQ(DecodeDateTime(0).day_of_week, 7);  // 1899-12-30 was a Saturday
}

TEST(DateTime, FormatsTheFixedLayoutsLeavingOutMidnight) {
    EXPECT_EQ(FormatDateTime(EncodeDateTime(2012, 5, 4, 13, 20, 6)), u"2012-05-04 13:20:06");
    // When the time is exactly midnight, it is left out of the text entirely.
    EXPECT_EQ(FormatDateTime(EncodeDateTime(2012, 5, 4)), u"2012-05-04");
    // Years below 1000 are zero-padded to four digits, and FormatDate drops the hour.
    EXPECT_EQ(FormatDate(EncodeDateTime(987, 1, 2, 3)), u"0987-01-02");
}

TEST(DateTime, ParsesLeniently) {
    // std::nullopt marks a text that must be rejected. The two-digit year "12" reads as 2012, and
    // blanks around the text and one-digit months and days are accepted. A 30 February, slashes,
    // hour 25 or trailing text all fail.
    const std::pair<const char*, std::optional<TDateTime>> cases[] = {
        {"2012-05-04", EncodeDateTime(2012, 5, 4)},
        {" 2012-5-4 ", EncodeDateTime(2012, 5, 4)},
        {"2012-05-04 13:20:06", EncodeDateTime(2012, 5, 4, 13, 20, 6)},
        {"2012-05-04 13:20", EncodeDateTime(2012, 5, 4, 13, 20)},
        {"12-05-04", EncodeDateTime(2012, 5, 4)},
        {"2012-02-30", std::nullopt},
        {"2012/05/04", std::nullopt},
        {"2012-05-04 25:00:00", std::nullopt},
        {"2012-05-04 x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseDateTime(testing::U(text)), expected) << text;
    }
    // ParseDate refuses a text that also carries a time.
    EXPECT_FALSE(ParseDate(u"2012-05-04 13:20:06").has_value());
}

}  // namespace
}  // namespace vorlin
