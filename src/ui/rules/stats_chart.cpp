/*
 * Picks the grouping for the statistics chart. BuildChartSeries groups the days by day, then week,
 * month and year, and stops at the first grouping whose bars fit the room. The label, note and
 * scale helpers then format the chosen series. Group merges a day only into the last bar, so days
 * out of date order give repeated periods.
 */
#include "ui/rules/stats_chart.h"

#include <cmath>

#include "text/date_time.h"
#include "ui/rules/text_format.h"

namespace vorlin {

namespace {

// The first day of the period that holds `day`.
TDateTime PeriodStart(TDateTime day, ChartPeriod period) {
    const TDateTime date = DateOf(day);
    const DateTimeParts parts = DecodeDateTime(date);
    switch (period) {
        case ChartPeriod::Day:
            return date;
        case ChartPeriod::Week:
            // Weeks start on Monday (day_of_week 2).
            return date - ((parts.day_of_week + 5) % 7);
        case ChartPeriod::Month:
            return EncodeDateTime(parts.year, parts.month, 1);
        case ChartPeriod::Year:
            return EncodeDateTime(parts.year, 1, 1);
    }
    return date;
}

std::vector<ChartBar> Group(const std::vector<std::unique_ptr<TStat>>& days, ChartPeriod period) {
    std::vector<ChartBar> bars;
    for (const auto& day : days) {
        const TDateTime start = PeriodStart(day->Date, period);
        if (bars.empty() || bars.back().first_day != start) {
            bars.push_back({start, 0, 0, 0});
        }
        ChartBar& bar = bars.back();
        bar.typed += day->KeyStrokesMade;
        bar.saved += day->KeyStrokesSaved;
        bar.activations += day->Triggers;
    }
    return bars;
}

}  // namespace

ChartSeries BuildChartSeries(const std::vector<std::unique_ptr<TStat>>& days, int max_bars) {
    // A zero or negative room counts as room for one bar.
    const std::size_t room = max_bars < 1 ? 1 : static_cast<std::size_t>(max_bars);
    ChartSeries series;
    for (const ChartPeriod period :
         {ChartPeriod::Day, ChartPeriod::Week, ChartPeriod::Month, ChartPeriod::Year}) {
        series.period = period;
        series.bars = Group(days, period);
        // When even the yearly grouping does not fit, the loop still ends with it, so the series
        // may hold more bars than the room.
        if (series.bars.size() <= room) {
            break;
        }
    }
    return series;
}

std::u16string ChartBarLabel(const ChartBar& bar, ChartPeriod period) {
    const DateTimeParts parts = DecodeDateTime(bar.first_day);
    switch (period) {
        case ChartPeriod::Day:
        case ChartPeriod::Week:
            return FormatDate(bar.first_day);
        case ChartPeriod::Month:
            // For example, May 2012 reads 2012-05.
            return FormatText(u"%d-%s", {NumberText(parts.year), TwoDigits(parts.month)});
        case ChartPeriod::Year:
            return NumberText(parts.year);
    }
    return {};
}

std::u16string ChartPeriodNote(ChartPeriod period) {
    switch (period) {
        case ChartPeriod::Day:
            return {};
        case ChartPeriod::Week:
            return u" (per week)";
        case ChartPeriod::Month:
            return u" (per month)";
        case ChartPeriod::Year:
            return u" (per year)";
    }
    return {};
}

// Rounds up to the next 1, 2 or 5 times a power of ten: 37 gives 50, 120 gives 200, and zero or
// less gives 1.
std::int64_t ChartScaleMaximum(std::int64_t largest) {
    std::int64_t power = 1;
    for (;;) {
        for (const std::int64_t step : {1, 2, 5}) {
            if (step * power >= largest) {
                return step * power;
            }
        }
        // This stops while 50 times the power still fits in 64 bits, so the next round cannot
        // overflow, and the largest value itself is returned.
        if (power > INT64_MAX / 100) {
            return largest;
        }
        power *= 10;
    }
}

}  // namespace vorlin
