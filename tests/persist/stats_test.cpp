/*
 * Tests TStats, a per-day counter of keystrokes typed, saved and triggers that reads the fixture's
 * shared clock. Update adds to the current day and opens a new one only when the clock has moved
 * past that day. Reset forgets all days, and the file round trip through io keeps each day's
 * numbers. The getters and key counts are checked with and without a day, and a locale's decimal
 * separator shapes the text of the percentage.
 */
#include "persist/data_file_fixture.h"

namespace vorlin {
namespace {

class StatsTest : public testing::DataFileTest {
  protected:
    TStats stats{clock};
    LocaleSettings locale;
};

TEST_F(StatsTest, CountsIntoTheCurrentDayAndStartsANewOneAfterMidnight) {
    // At 23:59 two updates share one day; at 00:01 the next date opens a second day whose count
    // starts again at 1.
    clock.Set(EncodeDateTime(2026, 12, 12, 23, 59));
    stats.Update(1, 0, 0);
    stats.Update(0, 5, 1);
    ASSERT_EQ(stats.List.size(), 1u);
    EXPECT_EQ(stats.Current->KeyStrokesMade, 1);
    EXPECT_EQ(stats.Current->KeyStrokesSaved, 5);
    clock.Set(EncodeDateTime(2026, 12, 13, 0, 1));
    stats.Update(1, 0, 0);
    ASSERT_EQ(stats.List.size(), 2u);
    EXPECT_EQ(stats.Current->KeyStrokesMade, 1);
    clock.Set(EncodeDateTime(2026, 12, 12, 12, 0));  // a clock set back starts no day
    stats.Update(1, 0, 0);
    EXPECT_EQ(stats.List.size(), 2u);
}

TEST_F(StatsTest, TheFirstCountHasADayWhateverTheClockSays) {
    // On and before the day that time stamps count from, no day comes "after" the empty
    // start time, yet the first count still needs one.
    for (const TDateTime now : {EncodeDateTime(1899, 12, 30, 0, 0, 1), EncodeDateTime(1899, 12, 30),
                                EncodeDateTime(1899, 12, 29, 12, 0), EncodeDateTime(1753, 1, 1)}) {
        // A fresh TStats each round, so every time point makes its own first count.
        TStats early(clock);
        clock.Set(now);
        early.Update(1, 2, 3);
        ASSERT_NE(early.Current, nullptr) << now;
        EXPECT_EQ(early.List.size(), 1u);
        EXPECT_EQ(early.Current->KeyStrokesSaved, 2);
        // The second update reuses the day the first one made, so KeyStrokesMade goes from 1 to 2.
        early.Update(1, 0, 0);
        EXPECT_EQ(early.List.size(), 1u);
        EXPECT_EQ(early.Current->KeyStrokesMade, 2);
    }
}

TEST_F(StatsTest, ResetForgetsEveryDayAndTheNextCountStartsOne) {
    clock.Set(EncodeDateTime(2026, 12, 12, 10, 0));
    stats.Update(7, 3, 1);
    stats.UpdateKeyBang(65);
    stats.Reset();
    EXPECT_TRUE(stats.List.empty());
    EXPECT_EQ(stats.Current, nullptr);
    EXPECT_EQ(stats.GetStats(locale), u"");
    // The key count made before Reset is still 1, so Reset clears the days but not the key counts.
    EXPECT_EQ(stats.KeyBang(65), 1);
    stats.Update(1, 0, 0);
    ASSERT_EQ(stats.List.size(), 1u);
    EXPECT_EQ(stats.Current->KeyStrokesMade, 1);
}

TEST_F(StatsTest, AFileDayOfTodayGoesOnAndOneOfYesterdayDoesNot) {
    const auto today = FileWith("Stats.xml",
                                "<stats>\r\n<stat date=\"2026-12-11\" keystrokesmade=\"10\" "
                                "keystrokessaved=\"2\" triggers=\"1\" />\r\n"
                                "<stat date=\"not a date\" keystrokesmade=\"99\" />\r\n"
                                "<stat date=\"2026-12-12\" keystrokesmade=\"200\" "
                                "keystrokessaved=\"300\" triggers=\"-4\" />\r\n</stats>\r\n");
    // Of the three stat lines, only the unreadable date is dropped; both dated days load.
    const LoadReport report = io.LoadStatsFromFile(today, stats);
    ASSERT_EQ(report.dropped.size(), 1u);
    EXPECT_EQ(report.dropped[0].line, 4u);
    ASSERT_EQ(stats.List.size(), 2u);
    // The stored triggers value of -4 reads as 0.
    EXPECT_EQ(stats.Current->Triggers, 0);
    // The percentage getter stops at 100 while the text shows the raw ratio: 300 saved over 200
    // typed gives 150.00%.
    EXPECT_EQ(stats.GetSavedPercentage(), 100);
    EXPECT_EQ(stats.GetStats(locale), u"Typed 200 Saved 300 (150.00%)");
    // The file's 2026-12-12 day is the clock's day, so counting goes on in it: 200 + 1 = 201.
    stats.Update(1, 0, 0);
    EXPECT_EQ(stats.List.size(), 2u);
    EXPECT_EQ(stats.Current->KeyStrokesMade, 201);

    TStats older(clock);
    io.LoadStatsFromFile(
        FileWith("Old.xml", "<stat date=\"2026-12-11\" keystrokesmade=\"10\" />\r\n"), older);
    // This file's only day is 2026-12-11, before the clock's day, so the update opens a second
    // one.
    older.Update(1, 0, 0);
    EXPECT_EQ(older.List.size(), 2u);
}

TEST_F(StatsTest, RoundTripsThroughTheFile) {
    // A day added for 2026-12-10; the Update then opens the clock's day, 2026-12-12, after it.
    stats.Add(std::make_unique<TStat>(EncodeDateTime(2026, 12, 10)));
    stats.Update(3, 4, 5);
    const auto file = folder / "Stats.xml";
    io.SaveStatsToFile(file, stats);
    EXPECT_EQ(
        testing::ReadBytes(file),
        "<vorlin>\r\n<stats>\r\n"
        "<stat date=\"2026-12-10\" keystrokesmade=\"0\" keystrokessaved=\"0\" triggers=\"0\" />\r\n"
        "<stat date=\"2026-12-12\" keystrokesmade=\"3\" keystrokessaved=\"4\" triggers=\"5\" />\r\n"
        "</stats>\r\n</vorlin>\r\n");
    TStats read(clock);
    io.LoadStatsFromFile(file, read);
    // Saving what was read back yields the same bytes, so loading keeps everything the save
    // writes.
    io.SaveStatsToFile(folder / "again.xml", read);
    EXPECT_EQ(testing::ReadBytes(folder / "again.xml"), testing::ReadBytes(file));
}

TEST_F(StatsTest, GettersWithoutADayAndTheUsageRange) {
    EXPECT_EQ(stats.GetStats(locale), u"");
    EXPECT_EQ(stats.GetSaved(), u"");
    EXPECT_EQ(stats.GetSavedPercentage(), 0);
    EXPECT_EQ(stats.GetTriggers(), 0);
    // With no day, the usage value is ignored, so the first real one below is 12.
    stats.UpdateLeastMostLast(3);  // no day: nothing
    stats.UpdateKeyBang(0);
    stats.UpdateKeyBang(256);
    stats.UpdateKeyBang(65);
    EXPECT_EQ(stats.KeyBang(65), 1);
    // A key code of 0 was not counted.
    EXPECT_EQ(stats.KeyBang(0), 0);
    stats.Update(0, 0, 0);
    stats.UpdateLeastMostLast(12);
    // The least-used value starts at 10 and only a lower value moves it: 12 leaves it at 10, 3
    // takes it.
    EXPECT_EQ(stats.GetLeastUsed(), 10);
    stats.UpdateLeastMostLast(3);
    stats.UpdateLeastMostLast(7);
    EXPECT_EQ(stats.GetLeastUsed(), 3);
    EXPECT_EQ(stats.GetMostUsed(), 12);
    EXPECT_EQ(stats.GetLastUsed(), 7);
    locale.decimal_separator = u',';
    stats.Update(200, 50, 0);
    // The new Update adds to the same day: 200 typed, 50 saved, 50 / 200 = 25,00% with a comma
    // separator.
    EXPECT_EQ(stats.GetStats(locale), u"Typed 200 Saved 50 (25,00%)");
}

}  // namespace
}  // namespace vorlin
