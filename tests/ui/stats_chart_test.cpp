// The statistics charts: a bar per day, added up by week, month or year when the days do
// not fit, and the scale.
#include <gtest/gtest.h>

#include <memory>

#include "text/date_time.h"
#include "ui/rules/stats_chart.h"

namespace vorlin {
namespace {

// Builds `count` consecutive days starting at `first`, with `first + index` stepping one day at a
// time. Every day gets the same figures (10 typed, 2 saved, 1 trigger), so any bar that adds days
// up has a typed total of ten times its day count.
std::vector<std::unique_ptr<TStat>> EveryDay(TDateTime first, int count) {
    std::vector<std::unique_ptr<TStat>> days;
    for (int index = 0; index < count; ++index) {
        auto day = std::make_unique<TStat>(first + index);
        day->KeyStrokesMade = 10;
        day->KeyStrokesSaved = 2;
        day->Triggers = 1;
        days.push_back(std::move(day));
    }
    return days;
}

TEST(StatsChart, OneBarPerDayWhileTheyFit) {
    const auto days = EveryDay(EncodeDateTime(2012, 5, 4, 13, 20), 3);
    // With room for 3 bars, 3 days fit, so no adding up happens.
    const ChartSeries series = BuildChartSeries(days, 3);
    EXPECT_EQ(series.period, ChartPeriod::Day);
    ASSERT_EQ(series.bars.size(), 3u);
    // The bar's date is midnight of the first day, without its 13:20 time, followed by that day's
    // figures 10, 2 and 1.
    EXPECT_EQ(series.bars[0], (ChartBar{EncodeDateTime(2012, 5, 4), 10, 2, 1}));
    EXPECT_EQ(ChartBarLabel(series.bars[2], series.period), u"2012-05-06");
    EXPECT_EQ(ChartPeriodNote(series.period), u"");
    // No days gives no bars, whatever the room.
    EXPECT_TRUE(BuildChartSeries({}, 100).bars.empty());
}

// Traced for weeks: Fri-Sun is a 3-day first week, and the other 1700 days make 242 full weeks
// plus 6 days, so 1 + 242 + 1 = 244 bars. Months run from May 2012 to December 2016, which is 8 +
// 48 = 56. Years are 2012 to 2016, which is 5.
TEST(StatsChart, YearsOfDaysAddUpByTheFinestPeriodThatFits) {
    // Friday 2012-05-04 to the end of 2016: 1703 days.
    const auto days = EveryDay(EncodeDateTime(2012, 5, 4), 1703);
    const struct {
        int room;
        ChartPeriod period;
        std::size_t bars;
    } cases[] = {
        {2000, ChartPeriod::Day, 1703},
        {300, ChartPeriod::Week, 244},  // the first week starts on Monday 2012-04-30
        {60, ChartPeriod::Month, 56},
        {10, ChartPeriod::Year, 5},
        {2, ChartPeriod::Year, 5},  // what does not fit even by year is drawn anyway
    };
    for (const auto& expected : cases) {
        // Room is the most bars allowed. Each period is chosen only when the finer one is too
        // many: 1703 > 300 picks weeks, 244 > 60 picks months, and 56 > 10 picks years.
        const ChartSeries series = BuildChartSeries(days, expected.room);
        EXPECT_EQ(series.period, expected.period) << expected.room;
        EXPECT_EQ(series.bars.size(), expected.bars) << expected.room;
        std::int64_t typed = 0;
        for (const ChartBar& bar : series.bars) {
            typed += bar.typed;
        }
        // Whatever the grouping, nothing is lost or counted twice: 1703 days × 10 = 17030.
        EXPECT_EQ(typed, 17030) << expected.room;
    }
    const ChartSeries weeks = BuildChartSeries(days, 300);
    EXPECT_EQ(ChartBarLabel(weeks.bars[0], weeks.period), u"2012-04-30");
    // The first week holds only Friday to Sunday, 3 × 10 = 30; a full week is 7 × 10 = 70.
    EXPECT_EQ(weeks.bars[0].typed, 30);  // Friday to Sunday
    EXPECT_EQ(weeks.bars[1].typed, 70);
    const ChartSeries months = BuildChartSeries(days, 60);
    // Bar 0 is the partial May 2012, so bar 1 is June, labelled by year and month only.
    EXPECT_EQ(ChartBarLabel(months.bars[1], months.period), u"2012-06");
    EXPECT_EQ(ChartPeriodNote(months.period), u" (per month)");
    const ChartSeries years = BuildChartSeries(days, 10);
    EXPECT_EQ(ChartBarLabel(years.bars[4], years.period), u"2016");
}

// The result is the smallest 1, 2 or 5 × 10^n that is at least the largest value; 0 still gives 1.
// The last case checks values beyond the 32-bit signed range.
TEST(StatsChart, ScaleIsOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        std::int64_t largest;
        std::int64_t maximum;
    } cases[] = {{0, 1},   {1, 1},       {3, 5},       {7, 10},
                 {11, 20}, {1000, 1000}, {1001, 2000}, {4294967294, 5000000000}};
    for (const auto& expected : cases) {
        EXPECT_EQ(ChartScaleMaximum(expected.largest), expected.maximum) << expected.largest;
    }
}

}  // namespace
}  // namespace vorlin
