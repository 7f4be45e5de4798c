#pragma once

#include <string>

#include "persist/stats.h"
#include "text/locale_settings.h"

namespace vorlin {

// One round dial: its scale, the needle's value and the text under it.
struct DialFigures {
    int minimum = 0;
    int maximum = 100;
    int value = 0;
    std::u16string caption;
    bool operator==(const DialFigures&) const = default;
};

// What the main window's status bar and dials show, refreshed once a second.
struct StatusFigures {
    std::u16string typed_and_saved;  // first panel
    std::u16string item_count;       // fourth panel
    DialFigures saved;               // share of keystrokes saved today, 0 to 100
    DialFigures triggers;            // today's triggers, within their current hundred
    DialFigures usage;               // the least, most and last used counts
    bool operator==(const StatusFigures&) const = default;
};

// `node_count`: every node of the item tree, folders included.
StatusFigures ComputeStatusFigures(const TStats& stats, const LocaleSettings& locale,
                                   int node_count);

// "Used %d / Last %s": an item's usage count and time stamp, the time left out at midnight.
std::u16string UsageText(int count, TDateTime time_stamp);

}  // namespace vorlin
