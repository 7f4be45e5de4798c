// The status bar and dial figures of the main window, and its caption table.
#include <gtest/gtest.h>

#include "text/clock.h"
#include "text/date_time.h"
#include "ui/rules/captions.h"
#include "ui/rules/status_figures.h"

namespace vorlin {
namespace {

// Minimum is the trigger count rounded down to a hundred, and maximum is 100 more. For 1234 that
// gives 1200 and 1300; an exact 100 starts the next band, 100 to 200.
TEST(StatusFigures, TheTriggersDialShowsTheCurrentHundred) {
    const struct {
        int triggers;
        int minimum;
        int maximum;
    } cases[] = {{0, 0, 100}, {99, 0, 100}, {100, 100, 200}, {150, 100, 200}, {1234, 1200, 1300}};
    for (const auto& expected : cases) {
        // A fresh clock and stats for each case keep the counts from adding up across cases.
        ManualClock clock(EncodeDateTime(2012, 5, 4, 10));
        TStats stats(clock);
        stats.Update(1, 0, expected.triggers);
        // The third argument is the item count that the "Items" panel shows (42 gives "42 Items"
        // below).
        const StatusFigures figures = ComputeStatusFigures(stats, LocaleSettings{}, 3);
        EXPECT_EQ(figures.triggers.minimum, expected.minimum) << expected.triggers;
        EXPECT_EQ(figures.triggers.maximum, expected.maximum) << expected.triggers;
        EXPECT_EQ(figures.triggers.value, expected.triggers);
    }
}

TEST(StatusFigures, PanelsAndTheOtherDials) {
    ManualClock clock(EncodeDateTime(2012, 5, 4, 10));
    TStats stats(clock);
    stats.Update(200, 50, 2);
    stats.UpdateLeastMostLast(4);
    const StatusFigures figures = ComputeStatusFigures(stats, LocaleSettings{}, 42);
    // 50 saved out of 200 typed is 25.00%.
    EXPECT_EQ(figures.typed_and_saved, u"Typed 200 Saved 50 (25.00%)");
    EXPECT_EQ(figures.item_count, u"42 Items");
    // The saved dial runs 0 to 100 with the percentage, 25, as its value, and shows the saved
    // count, 50, as its text.
    EXPECT_EQ(figures.saved, (DialFigures{0, 100, 25, u"50"}));
    // The usage dial spans at least ten from the least used count.
    EXPECT_EQ(figures.usage.maximum, figures.usage.minimum + 10);
    // Nothing typed yet today: empty texts, dials at rest.
    TStats fresh(clock);
    // Stats made on the same clock but never updated stand for a day with nothing typed.
    const StatusFigures empty = ComputeStatusFigures(fresh, LocaleSettings{}, 0);
    EXPECT_EQ(empty.typed_and_saved, u"");
    EXPECT_EQ(empty.saved.value, 0);
}

// A time of exactly midnight is shown as the date alone.
TEST(StatusFigures, UsageTextLeavesTheTimeOutAtMidnight) {
    EXPECT_EQ(UsageText(3, EncodeDateTime(2012, 5, 4, 13, 20, 7)),
              u"Used 3 / Last 2012-05-04 13:20:07");
    EXPECT_EQ(UsageText(1, EncodeDateTime(2012, 5, 4)), u"Used 1 / Last 2012-05-04");
}

// Built with true, the table fills every caption with "xxx", and the loop checks every entry of
// Texts.
TEST(Captions, TheTableAndItsTestMode) {
    const TTexts texts;
    EXPECT_EQ(texts.Text(asiAbout), u"&About");
    EXPECT_EQ(texts.Text(asiExportToxML), u"Export to XML");
    EXPECT_EQ(texts.Text(asiView), u"&View");
    const TTexts test_texts(true);
    for (const std::u16string& text : test_texts.Texts) {
        EXPECT_EQ(text, u"xxx");
    }
}

}  // namespace
}  // namespace vorlin
