#include "store/registry_fixture.h"

namespace vorlin {
namespace {

using ListHandlerTest = testing::RegistryTest;

TEST_F(ListHandlerTest, FirstItemFiledUnderAKeyWins) {
    TItem* first = registry.AddReplacement(MakeItem(ikReplacement, u"brb", u"be right back"));
    ASSERT_NE(first, nullptr);
    first->pCount = 5;
    EXPECT_EQ(registry.AddReplacement(MakeItem(ikReplacement, u"BRB", u"other")), nullptr);
    EXPECT_EQ(registry.IsReplacement(u"brb"), first);
    EXPECT_EQ(first->pCount, 5);
    EXPECT_EQ(first->pReplacement, u"be right back");
}

TEST_F(ListHandlerTest, CaseSensitiveItemsAnswerOnlyToTheirExactTrigger) {
    TItem* loose = registry.AddReplacement(MakeItem(ikReplacement, u"brb"));
    auto strict_item = MakeItem(ikReplacement, u"Ty");
    strict_item->pCaseSensitive = true;
    TItem* strict = registry.AddReplacement(std::move(strict_item));
    EXPECT_EQ(registry.IsReplacement(u"BRB"), loose);
    EXPECT_EQ(registry.IsReplacement(u"bRb"), loose);
    EXPECT_EQ(registry.IsReplacement(u"Ty"), strict);
    EXPECT_EQ(registry.IsReplacement(u"ty"), nullptr);
    EXPECT_EQ(registry.IsReplacement(u"TY"), nullptr);
    EXPECT_EQ(registry.IsRun(u"brb"), nullptr);
}

TEST_F(ListHandlerTest, LookupsByKeyPassOverBlockedItems) {
    TItem* item = registry.AddReplacement(MakeItem(ikReplacement, u"sig"));
    item->pStatus = isBlocked;
    EXPECT_EQ(registry.IsReplacement(u"sig"), item);
    EXPECT_EQ(registry.GetReplacement(TextKey(u"sig")), nullptr);
    item->pStatus = isActive;
    EXPECT_EQ(registry.GetReplacement(TextKey(u"sig")), item);
}

TEST_F(ListHandlerTest, KindsLiveInTheirOwnTrees) {
    TItem* run = registry.AddRun(MakeItem(ikRun, u"np"));
    TItem* calc = registry.AddSpecial(MakeItem(ikCalculator, u"calc"));
    TItem* word = AddCompletion(u"example");
    EXPECT_EQ(registry.IsRun(u"np"), run);
    EXPECT_EQ(registry.IsSpecial(u"CALC"), calc);
    EXPECT_EQ(registry.IsCompletion(u"Example"), word);
    EXPECT_EQ(registry.IsReplacement(u"np"), nullptr);
    EXPECT_EQ(registry.ReplacementForTrigger(u"np"), std::nullopt);
}

TEST_F(ListHandlerTest, FirstMatchingPatternInListOrderWins) {
    auto add_pattern = [this](std::u16string pattern, std::u16string text) {
        auto item = MakeItem(ikReplacement, pattern, std::move(text));
        item->pRegEx = true;
        registry.AddRegEx(pattern);
        return registry.AddReplacement(std::move(item));
    };
    TItem* second = add_pattern(u"ab+c", u"second");
    TItem* first = add_pattern(u"A.C", u"first");  // sorts first: case is ignored, "." < "b"
    add_pattern(u"(broken", u"never");
    EXPECT_EQ(registry.IsRegEx(u"xabcx"), second);  // patterns are case-sensitive: A.C fails
    EXPECT_EQ(registry.IsRegEx(u"xAbCx"), first);
    EXPECT_EQ(registry.IsRegEx(u"abbc AbC"), first);  // both match; list order decides
    EXPECT_EQ(registry.IsRegEx(u"abbc"), second);
    EXPECT_EQ(registry.IsRegEx(u"nothing"), nullptr);
    // A limit tries only the first patterns of the list: "(broken", "A.C", "ab+c".
    EXPECT_EQ(registry.IsRegEx(u"abbc AbC", 2), first);
    EXPECT_EQ(registry.IsRegEx(u"abbc", 2), nullptr);
    EXPECT_EQ(registry.IsRegEx(u"abbc", 3), second);
    EXPECT_EQ(registry.IsRegEx(u"xAbCx", 1), nullptr);
    registry.RemoveRegEx(u"a.c");
    EXPECT_EQ(registry.IsRegEx(u"abbc AbC"), second);
    registry.AddRegEx(u"AB+C");  // equal ignoring case: ignored
    EXPECT_EQ(registry.GetRegExList().Size(), 2u);
}

// What is cached by the generation (the patterns and the replacements they name) must be
// worked out again when either changes, and only then: learning goes on at every word end.
TEST_F(ListHandlerTest, GenerationMovesWithPatternsAndReplacementsOnly) {
    std::uint64_t seen = registry.Generation();
    const auto moved = [this, &seen] {
        const bool changed = registry.Generation() != seen;
        seen = registry.Generation();
        return changed;
    };
    TItem* replacement = registry.AddReplacement(MakeItem(ikReplacement, u"brb"));
    EXPECT_TRUE(moved());
    registry.AddRegEx(u"b+");
    EXPECT_TRUE(moved());
    registry.RemoveRegEx(u"b+");
    EXPECT_TRUE(moved());

    TItem* run = registry.AddRun(MakeItem(ikRun, u"np"));
    registry.AddSpecial(MakeItem(ikCalculator, u"calc"));
    AddCompletion(u"example");
    for (int sighting = 0; sighting < 3; ++sighting) {
        Sight(u"learnt");  // the third sighting promotes it
    }
    ASSERT_NE(registry.IsCompletion(u"learnt"), nullptr);
    auto taken = registry.DeleteItem(*run);
    EXPECT_FALSE(moved());

    taken = registry.DeleteItem(*replacement);
    EXPECT_EQ(taken.get(), replacement);
    EXPECT_TRUE(moved());
}

TEST_F(ListHandlerTest, DeleteItemTakesOutWhatIsFiledUnderTheKey) {
    TItem* run = registry.AddRun(MakeItem(ikRun, u"np"));
    TItem* word = AddCompletion(u"notepad");
    ASSERT_EQ(registry.IsSearch(TextKey(u"not"))->size(), 1u);

    auto removed = registry.DeleteItem(*MakeItem(ikRun, u"NP"));  // another object, same key
    EXPECT_EQ(removed.get(), run);
    EXPECT_EQ(registry.IsRun(u"np"), nullptr);
    EXPECT_EQ(registry.IsSearch(TextKey(u"not"))->size(), 1u);

    removed = registry.DeleteItem(*word);
    EXPECT_EQ(removed.get(), word);
    EXPECT_TRUE(registry.IsSearch(TextKey(u"not"))->empty());
    EXPECT_EQ(registry.DeleteItem(*word), nullptr);
}

TEST_F(ListHandlerTest, DeleteItemTakesOutTheItemItselfBeforeAnotherUnderItsKey) {
    TItem* replacement = registry.AddReplacement(MakeItem(ikReplacement, u"important"));
    TItem* word = AddCompletion(u"important");
    ASSERT_EQ(replacement->pKey, word->pKey);
    auto removed = registry.DeleteItem(*word);
    EXPECT_EQ(removed.get(), word);
    EXPECT_EQ(registry.IsReplacement(u"important"), replacement);
    EXPECT_EQ(registry.IsCompletion(u"important"), nullptr);
}

TEST_F(ListHandlerTest, ApplicationRules) {
    const std::u16string own = u"C:\\Program Files\\Vorlin\\Vorlin.exe";
    EXPECT_EQ(registry.CheckApp(own), aaBlock);
    EXPECT_EQ(registry.CheckApp(u"C:\\Windows\\notepad.exe"), aaAllow);
    EXPECT_EQ(registry.CheckApp(u"C:\\vorlin\\x.exe"), aaAllow);  // the name is case-sensitive
    registry.AddApp(own, aaAllow);
    EXPECT_EQ(registry.CheckApp(own), aaAllow);

    registry.AddApp(u"C:\\Apps\\Word.exe", aaCompatibility);
    registry.AddApp(u"c:\\apps\\WORD.EXE", aaBlock);
    EXPECT_EQ(registry.GetAppList().Rules().size(), 2u);
    EXPECT_EQ(registry.CheckApp(u"C:\\APPS\\word.exe"), aaBlock);
    registry.UpdateApp(u"C:\\Apps\\Word.exe", aaAllow);
    registry.UpdateApp(u"C:\\Nowhere.exe", aaBlock);
    EXPECT_EQ(registry.AppsToXML(),
              (std::vector<std::u16string>{u"<app path=\"C:\\Apps\\Word.exe\" action=\"0\" />",
                                           u"<app path=\"" + own + u"\" action=\"0\" />"}));
    registry.RemoveApp(u"C:\\APPS\\WORD.exe");
    EXPECT_EQ(registry.GetAppList().Rules().size(), 1u);
}

TEST_F(ListHandlerTest, RecordLinesLeaveOutDeletedItemsAndNoisyLearntNames) {
    registry.AddReplacement(MakeItem(ikReplacement, u"aaa"));
    registry.AddReplacement(MakeItem(ikReplacement, u"gone"))->pStatus = isDeleted;
    AddCompletion(u"goood");
    AddCompletion(u"good");
    const auto lines = [this](TListHandler::ItemSection section) {
        std::vector<std::string> written;
        registry.WriteItemRecords(
            section, [&written](std::string_view line) { written.emplace_back(line); });
        return written;
    };
    EXPECT_EQ(lines(TListHandler::ItemSection::Replacements).size(), 1u);  // not validated
    const auto completions = lines(TListHandler::ItemSection::Completions);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NE(completions[0].find("name=\"good\""), std::string::npos);
}

}  // namespace
}  // namespace vorlin
