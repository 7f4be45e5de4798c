// The clean-up window's filter rows: their lists by field, which items a row matches, how
// rows combine, and the result list's texts.
#include <gtest/gtest.h>

#include <memory>

#include "store/keys.h"
#include "store/list_handler.h"
#include "text/clock.h"
#include "text/date_time.h"
#include "ui/rules/filter_rules.h"

namespace vorlin {
namespace {

// Defaults give an active item used once and stamped May 4, 2012 at 13:20; tests pass only what
// differs.
std::unique_ptr<TItem> MakeItem(TItemKind kind, std::u16string name, std::u16string mnemonic,
                                TItemStatus status = isActive, int count = 1,
                                TDateTime time_stamp = EncodeDateTime(2012, 5, 4, 13, 20)) {
    auto item = std::make_unique<TItem>(time_stamp);
    item->pKind = kind;
    item->pName = name;
    item->pMnemonic = mnemonic;
    // Completions are keyed by their name, every other kind by its mnemonic.
    item->pKey = TextKey(kind == ikCompletion ? name : mnemonic);
    item->pStatus = status;
    item->pCount = count;
    return item;
}

// A value of -1 means nothing chosen in the list; number, text and date serve the Number, Text and
// Date value controls.
FilterRowSettings Row(int field, int comparison, int value = -1, int number = 1,
                      std::u16string text = {}, TDateTime date = 0) {
    FilterRowSettings row;
    row.field = field;
    row.comparison = comparison;
    row.value = value;
    row.number = number;
    row.text = std::move(text);
    row.date = date;
    return row;
}

TEST(FilterLists, EachFieldOffersItsComparisonsAndValueControl) {
    // Eight fields, indexed 0 to 7.
    EXPECT_EQ(FilterFieldNames().size(), 8u);
    EXPECT_EQ(FilterFieldNames()[5], u"Usage Count");
    const struct {
        int field;
        std::size_t comparisons;
        std::size_t values;
        FilterValueControl control;
    } cases[] = {
        {ffName, 4, 0, FilterValueControl::Text},
        {ffMnemonic, 4, 0, FilterValueControl::Text},
        {ffAction, 2, 6, FilterValueControl::List},
        {ffStatus, 2, 2, FilterValueControl::List},
        {ffLastUsed, 2, 0, FilterValueControl::Date},
        {ffUsageCount, 3, 0, FilterValueControl::Number},
        {ffLength, 3, 0, FilterValueControl::Number},
        {ffType, 2, 2, FilterValueControl::List},
        {-1, 0, 0, FilterValueControl::None},
        {8, 0, 0, FilterValueControl::None},
    };
    // The values -1 and 8 fall outside the fields and give empty lists and no value control.
    for (const auto& expected : cases) {
        EXPECT_EQ(FilterComparisons(expected.field).size(), expected.comparisons) << expected.field;
        EXPECT_EQ(FilterValues(expected.field).size(), expected.values) << expected.field;
        EXPECT_EQ(FilterValueControlOf(expected.field), expected.control) << expected.field;
    }
    EXPECT_EQ(FilterComparisons(ffName)[3], u"does not contain");
    EXPECT_EQ(FilterValues(ffAction)[5], u"Fast Replacement");

    // Choosing a field empties the two lists' selections and keeps the values.
    const FilterRowSettings changed = WithField(Row(ffAction, 1, 4, 7, u"x"), ffName);
    EXPECT_EQ(changed.field, ffName);
    EXPECT_EQ(changed.comparison, -1);
    EXPECT_EQ(changed.value, -1);
    EXPECT_EQ(changed.number, 7);
    EXPECT_EQ(changed.text, u"x");
}

TEST(FilterMatching, EveryFieldAndComparison) {
    const auto reply = MakeItem(ikReplacement, u"Reply", u"brb", isActive, 1);
    const auto greeting = MakeItem(ikReplacement, u"Greeting", u"GR", isBlocked, 5);
    // A completion whose name has spaces, keyed by its name.
    const auto phrase = MakeItem(ikCompletion, u"see you later", u"see you later", isActive, 2);
    // The only item used on June 1 at 09:00; the others were last used on May 4 at 13:20.
    const auto run =
        MakeItem(ikRun, u"Notepad editor!", u"np", isActive, 3, EncodeDateTime(2012, 6, 1, 9));
    // Midnight dates, so May 4 falls before every item's last use.
    const TDateTime may_4 = EncodeDateTime(2012, 5, 4);
    const TDateTime june_1 = EncodeDateTime(2012, 6, 1);
    const struct {
        const char* what;
        FilterRowSettings row;
        bool reply, greeting, phrase, run;
    } cases[] = {
        {"name is, case ignored", Row(ffName, 0, -1, 1, u"REPLY"), true, false, false, false},
        {"name is not", Row(ffName, 1, -1, 1, u"reply"), false, true, true, true},
        {"name contains re", Row(ffName, 2, -1, 1, u"re"), true, true, false, false},
        {"name does not contain re", Row(ffName, 3, -1, 1, u"re"), false, false, true, true},
        {"mnemonic is", Row(ffMnemonic, 0, -1, 1, u"gr"), false, true, false, false},
        {"mnemonic contains", Row(ffMnemonic, 2, -1, 1, u"B"), true, false, false, false},
        {"action is replace typing", Row(ffAction, 0, 0), true, true, false, false},
        {"action is not replace typing", Row(ffAction, 1, 0), false, false, true, true},
        {"action is auto-complete", Row(ffAction, 0, 1), false, false, true, false},
        {"action is run", Row(ffAction, 0, 2), false, false, false, true},
        {"action without value", Row(ffAction, 0, -1), false, false, false, false},
        {"status is blocked", Row(ffStatus, 0, 1), false, true, false, false},
        {"status is not blocked", Row(ffStatus, 1, 1), true, false, true, true},
        {"status without comparison", Row(ffStatus, -1, 1), false, false, false, false},
        {"last used before May 4 (midnight)", Row(ffLastUsed, 0, -1, 1, {}, may_4), false, false,
         false, false},
        {"last used after May 4", Row(ffLastUsed, 1, -1, 1, {}, may_4), true, true, true, true},
        {"last used before June 1", Row(ffLastUsed, 0, -1, 1, {}, june_1), true, true, true, false},
        {"last used without comparison acts as after", Row(ffLastUsed, -1, -1, 1, {}, june_1),
         false, false, false, true},
        {"usage count equals 5", Row(ffUsageCount, 0, -1, 5), false, true, false, false},
        {"usage count less than 2", Row(ffUsageCount, 1, -1, 2), true, false, false, false},
        {"usage count greater than 2", Row(ffUsageCount, 2, -1, 2), false, true, false, true},
        {"usage count without comparison", Row(ffUsageCount, -1, -1, 2), false, false, false,
         false},
        {"length greater than 10", Row(ffLength, 2, -1, 10), false, false, true, true},
        {"length equals 5", Row(ffLength, 0, -1, 5), true, false, false, false},
        {"type is word", Row(ffType, 0, 0), true, true, false, false},
        {"type is phrase", Row(ffType, 0, 1), false, false, true, true},
        {"type is not word", Row(ffType, 1, 0), false, false, true, true},
        {"type without comparison acts as is", Row(ffType, -1, 0), true, true, false, false},
        {"type without value acts as phrase", Row(ffType, 0, -1), false, false, true, true},
        {"no field", Row(-1, 0, 0), false, false, false, false},
    };
    // Every row is checked against all four items, so each case also shows which items it must not
    // match.
    for (const auto& expected : cases) {
        EXPECT_EQ(FilterMatches(expected.row, *reply), expected.reply) << expected.what;
        EXPECT_EQ(FilterMatches(expected.row, *greeting), expected.greeting) << expected.what;
        EXPECT_EQ(FilterMatches(expected.row, *phrase), expected.phrase) << expected.what;
        EXPECT_EQ(FilterMatches(expected.row, *run), expected.run) << expected.what;
    }
}

// Six items, one of each kind registered here; Old and important are blocked.
class CleanUpFilters : public ::testing::Test {
  protected:
    CleanUpFilters() {
        registry.AddReplacement(MakeItem(ikReplacement, u"Reply", u"brb"));
        registry.AddReplacement(MakeItem(ikReplacement, u"Old", u"old", isBlocked));
        registry.AddReplacement(MakeItem(ikFastReplace, u"teh", u"teh"));
        registry.AddCompletion(MakeItem(ikCompletion, u"important", u"important", isBlocked));
        registry.AddRun(MakeItem(ikRun, u"Notepad", u"np"));
        registry.AddSpecial(MakeItem(ikCalculator, u"Calc", u"calc"));
    }

    // Returns the names of the items ApplyFilters keeps, in the order it returns them.
    std::vector<std::u16string> Names(FilterCombination combination,
                                      const std::vector<FilterRowSettings>& rows) const {
        std::vector<std::u16string> names;
        for (const TItem* item : ApplyFilters(registry, rows, combination)) {
            names.push_back(item->pName.str());
        }
        return names;
    }

    LearningOptions learning;
    ManualClock clock{EncodeDateTime(2012, 5, 4, 10)};
    // The registry is built from the learning options and clock declared above it.
    TListHandler registry{learning, clock};
};

// MatchAll needs action Replace Typing and status Blocked, so only Old; teh is a fast replacement
// and important a completion.
TEST_F(CleanUpFilters, RowsCombineByAnyOrAll) {
    const std::vector<FilterRowSettings> rows = {Row(ffAction, 0, 0), Row(ffStatus, 0, 1)};
    EXPECT_EQ(Names(FilterCombination::MatchAll, rows), std::vector<std::u16string>{u"Old"});
    // MatchAny takes Reply and Old for the action and Old and important for the status; sorting
    // makes the check ignore order.
    auto any = Names(FilterCombination::MatchAny, rows);
    std::sort(any.begin(), any.end());
    EXPECT_EQ(any, (std::vector<std::u16string>{u"Old", u"Reply", u"important"}));
    // With no rows, MatchAny finds nothing and MatchAll keeps all six items.
    EXPECT_TRUE(Names(FilterCombination::MatchAny, {}).empty());
    EXPECT_EQ(Names(FilterCombination::MatchAll, {}).size(), 6u);
}

TEST_F(CleanUpFilters, ItemsComeInTheCleanUpsOrder) {
    std::vector<TItemKind> kinds;
    for (const TItem* item : CleanUpCandidates(registry)) {
        kinds.push_back(item->pKind);
    }
    // Replacements and fast replaces (by key), completions, runs, specials.
    ASSERT_EQ(kinds.size(), 6u);
    EXPECT_EQ(kinds[3], ikCompletion);
    EXPECT_EQ(kinds[4], ikRun);
    EXPECT_EQ(kinds[5], ikCalculator);
}

// Completion entries leave out the mnemonic; every other kind shows it in brackets.
TEST(CleanUpTexts, EntriesCountsAndQuestion) {
    const struct {
        TItemKind kind;
        const char16_t* text;
    } cases[] = {
        {ikReplacement, u"Reply (brb) is a Replacement"},
        {ikCompletion, u"Reply is a Completion"},
        {ikRun, u"Reply (brb) is a Run/Goto"},
        {ikCalculator, u"Reply (brb) is a Calculator"},
        {ikFind, u"Reply (brb) is a Select"},
        {ikFastReplace, u"Reply (brb) is a Fast Replacement"},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(CleanUpEntryText(*MakeItem(expected.kind, u"Reply", u"brb")), expected.text);
    }
    // The unselected count is the difference: 5 found minus 3 selected gives 2.
    EXPECT_EQ(CleanUpCountText(5, 3), u"5 items found (3 selected / 2 unselected)");
    EXPECT_EQ(CleanUpQuestion(3), u"You are about to delete 3 items!\r\n\r\nIs this ok?");
}

}  // namespace
}  // namespace vorlin
