/*
 * Turns the day's statistics into the status bar's texts and the three dials' scales, needles and
 * captions, and builds an item's usage line; nothing is kept between calls.
 */
#include "ui/rules/status_figures.h"

#include <algorithm>
#include <string>

#include "text/date_time.h"
#include "text/utf.h"

namespace vorlin {

namespace {

std::u16string Number(int value) {
    return AsciiToUtf16(std::to_string(value));
}

}  // namespace

StatusFigures ComputeStatusFigures(const TStats& stats, const LocaleSettings& locale,
                                   int node_count) {
    StatusFigures figures;
    figures.typed_and_saved = stats.GetStats(locale);
    figures.item_count = Number(node_count) + u" Items";
    figures.saved = {0, 100, stats.GetSavedPercentage(), stats.GetSaved()};
    // The triggers dial always shows the current hundred.
    const int triggers = stats.GetTriggers();
    // Integer division drops to the hundred below, so 250 triggers give a scale of 200 to 300, and
    // exactly 300 gives 300 to 400, so the needle never sits at the top.
    const int maximum = triggers / 100 * 100 + 100;
    figures.triggers = {maximum - 100, maximum, triggers, Number(triggers)};
    const int least = stats.GetLeastUsed();
    // The top stays at least ten above the least used count, so the scale keeps a span when the
    // least and most used counts are equal.
    figures.usage = {least, std::max(least + 10, stats.GetMostUsed()), stats.GetLastUsed(),
                     Number(stats.GetLastUsed())};
    return figures;
}

std::u16string UsageText(int count, TDateTime time_stamp) {
    return u"Used " + Number(count) + u" / Last " + FormatDateTime(time_stamp);
}

}  // namespace vorlin
