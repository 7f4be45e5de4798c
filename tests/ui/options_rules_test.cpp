// The option pages' rules: ranges, the delay thumbs, the exceptions page's texts and rule
// changes, the statistics page's bar and totals, and the log file's lines.
#include <gtest/gtest.h>

#include <memory>

#include "text/date_time.h"
#include "ui/rules/log_info.h"
#include "ui/rules/options_rules.h"

namespace vorlin {
namespace {

// Each range clamps to the bounds the options file keeps. For example, a phrase length of 10
// becomes 16 and 9999 becomes 250, and a fuzzy matching of 9 becomes 5.
TEST(OptionRanges, TheBoxesTakeWhatTheOptionsFileKeeps) {
    // A value the file would clamp at the next start is not offered.
    EXPECT_EQ(kMinimumPhraseLengthRange.Clamp(10), 16);
    EXPECT_EQ(kMinimumPhraseLengthRange.Clamp(9999), 250);
    EXPECT_EQ(kCompletionMinimumWordLengthRange.Clamp(5), 6);
    EXPECT_EQ(kCompletionMinimumTypingRange.Clamp(2), 3);
    EXPECT_EQ(kPopupFontSizeRange.Clamp(60), 42);
    EXPECT_EQ(kFuzzyMatchingRange.Clamp(9), 5);
}

TEST(OptionRanges, DelayThumbsAreTenthsOfASecond) {
    const struct {
        int milliseconds;
        int step;
    } cases[] = {{0, 0}, {99, 0}, {200, 2}, {250, 2}, {500, 5}, {1000, 10}, {5000, 10}, {-5, 0}};
    for (const auto& expected : cases) {
        EXPECT_EQ(DelayStep(expected.milliseconds), expected.step) << expected.milliseconds;
    }
    EXPECT_EQ(DelayMilliseconds(2), 200);
    EXPECT_EQ(DelayMilliseconds(5), 500);
    EXPECT_EQ(DelayMilliseconds(11), 1000);
}

TEST(ExceptionsPage, ActionTextsAndChoices) {
    EXPECT_EQ(ApplicationActionText(aaAllow), u"Allow");
    EXPECT_EQ(ApplicationActionText(aaCompatibility), u"Compatibility Mode");
    EXPECT_EQ(ApplicationActionText(aaBlock), u"Block");
    // The drop-down offers the shorter "Compatibility" at index 1, while the grid shows
    // "Compatibility Mode". The loop below checks that each action survives the trip to a choice
    // index and back.
    EXPECT_EQ(ApplicationActionChoices()[1], u"Compatibility");
    for (const TApplicationAction action : {aaAllow, aaCompatibility, aaBlock}) {
        EXPECT_EQ(ApplicationActionOfChoice(ChoiceOfApplicationAction(action)), action);
    }
    // Only blocking shows as "Ignored"; compatibility is still monitored.
    EXPECT_EQ(DefaultBehaviourChoice(aaCompatibility), 0);
    // The default behaviour box has only two choices. Compatibility falls into choice 0 together
    // with allow, and choice 0 reads back as aaAllow, not as compatibility.
    EXPECT_EQ(DefaultBehaviourChoice(aaBlock), 1);
    EXPECT_EQ(DefaultBehaviourOfChoice(0), aaAllow);
    EXPECT_EQ(DefaultBehaviourOfChoice(1), aaBlock);
}

TEST(ExceptionsPage, EditedRulesBecomeRegistryCalls) {
    AppRules listed;
    listed.Add(u"C:\\Tools\\Editor.exe", aaBlock);
    listed.Add(u"C:\\Games\\Game.exe", aaBlock);
    listed.Add(u"C:\\Mail\\Mail.exe", aaAllow);
    AppRules edited = listed;
    edited.Remove(u"C:\\Games\\Game.exe");
    // The update uses a differently cased path, yet it still reaches the Editor.exe rule. The
    // changed action then shows up in added, after the new rule, and not in removed. The untouched
    // Mail rule appears in neither list.
    edited.Update(u"c:\\tools\\editor.exe", aaCompatibility);
    edited.Add(u"C:\\New\\New.exe", aaBlock);
    const AppRuleChanges changes = CompareAppRules(listed, edited);
    EXPECT_EQ(changes.removed, std::vector<std::u16string>{u"C:\\Games\\Game.exe"});
    ASSERT_EQ(changes.added.size(), 2u);
    EXPECT_EQ(changes.added[0].path, u"C:\\New\\New.exe");
    EXPECT_EQ(changes.added[1].action, aaCompatibility);
    EXPECT_TRUE(CompareAppRules(listed, listed).added.empty());
}

// Each tuple is typed, saved, triggers for one day. The days run from 1 May 2012 onwards, one day
// apart, in the order given.
std::vector<std::unique_ptr<TStat>> Days(std::initializer_list<std::tuple<int, int, int>> counts) {
    std::vector<std::unique_ptr<TStat>> days;
    int day = 1;
    for (const auto& [typed, saved, triggers] : counts) {
        auto stat = std::make_unique<TStat>(EncodeDateTime(2012, 5, day++));
        stat->KeyStrokesMade = typed;
        stat->KeyStrokesSaved = saved;
        stat->Triggers = triggers;
        days.push_back(std::move(stat));
    }
    return days;
}

TEST(StatisticsPage, ProductivityBoostOfTheLastDay) {
    // Only the last day counts. Its 250 saved of 1000 typed is 25%, and its 30 triggers added to
    // that give 55. With 80 triggers the sum of 105 is capped at 100. With nothing typed only the
    // triggers are left, and with no days there is no value at all.
    EXPECT_EQ(ProductivityBoost(Days({{5, 5, 5}, {1000, 250, 30}})), 55);
    EXPECT_EQ(ProductivityBoost(Days({{1000, 250, 80}})), 100);
    EXPECT_EQ(ProductivityBoost(Days({{0, 0, 12}})), 12);  // nothing typed: triggers only
    EXPECT_FALSE(ProductivityBoost(Days({})).has_value());
}

TEST(StatisticsPage, MegaTotalAddsAllDays) {
    // Used adds up the triggers (3 + 4 = 7) and Saved adds up the saved keystrokes (10 + 40 = 50).
    EXPECT_EQ(MegaTotalText(Days({{100, 10, 3}, {200, 40, 4}})), u"Used 7 / Saved 50");
    // Two days at the int maximum must add up to 4294967294, so the totals are summed in a type
    // wider than int.
    EXPECT_EQ(MegaTotalText(Days(
                  {{2147483647, 2147483647, 2147483647}, {2147483647, 2147483647, 2147483647}})),
              u"Used 4294967294 / Saved 4294967294");
    EXPECT_EQ(MegaTotalText(Days({})), u"Used 0 / Saved 0");
}

TEST(LogFile, DescribesTheSetUpInOrder) {
    LogFacts facts;
    facts.build = u"1.3.5.118";
    facts.date = EncodeDateTime(2012, 5, 4, 13, 20);
    facts.language = u"English";
    facts.country = u"United States";
    facts.keyboard_layout = u"00000409";
    facts.hooked_layout = u"00000409";
    facts.min_delay = 200;
    facts.max_delay = 500;
    facts.fuzzy_matching = 3;
    // One line per fact, in a fixed order. The date keeps only the day, and the locale joins
    // language and country as "English (United States)".
    EXPECT_EQ(GatherLogInfo(facts),
              (std::vector<std::u16string>{
                  u"Build: 1.3.5.118", u"Date: 2012-05-04", u"Locale: English (United States)",
                  u"Keyboard Layout: 00000409", u"Hooked Keyboard Layout: 00000409",
                  u"Typing Delay: 200 to 500 ms", u"Fuzzy Matching: 3"}));
    // Without a country the locale line shows only the language.
    facts.country.clear();
    EXPECT_EQ(GatherLogInfo(facts)[2], u"Locale: English");
    facts.language.clear();
    facts.country = u"Germany";
    // Without a language the line reads "[Unknown]", even though a country is still set.
    EXPECT_EQ(GatherLogInfo(facts)[2], u"Locale: [Unknown]");
}

}  // namespace
}  // namespace vorlin
