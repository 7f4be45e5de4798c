#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persist/stats.h"

namespace vorlin {

// The statistics page's three bar charts: keystrokes typed, keystrokes saved and
// activations, one bar per recorded day. When there are more days than the charts have
// room for bars (several years of use), the days are added up by week, by month or by
// year instead, the finest of those that fits, so the bars stay readable.

enum class ChartPeriod { Day, Week, Month, Year };

struct ChartBar {
    TDateTime first_day = 0;  // the day, or the first day of the week, month or year
    std::int64_t typed = 0;
    std::int64_t saved = 0;
    std::int64_t activations = 0;
    bool operator==(const ChartBar&) const = default;
};

struct ChartSeries {
    ChartPeriod period = ChartPeriod::Day;
    std::vector<ChartBar> bars;
};

// Bars in the order of the days; days of one period that follow each other make one bar.
// `max_bars` below 1 counts as 1.
ChartSeries BuildChartSeries(const std::vector<std::unique_ptr<TStat>>& days, int max_bars);

// A bar's label: "2012-05-04" for a day or a week (its Monday), "2012-05" for a month,
// "2012" for a year.
std::u16string ChartBarLabel(const ChartBar& bar, ChartPeriod period);
// The caption's note on what a bar stands for: "" for days, " (per week)" and so on.
std::u16string ChartPeriodNote(ChartPeriod period);

// The top of a chart's scale: the smallest 1, 2 or 5 times a power of ten that is at least
// the largest value (at least 1).
std::int64_t ChartScaleMaximum(std::int64_t largest);

}  // namespace vorlin
