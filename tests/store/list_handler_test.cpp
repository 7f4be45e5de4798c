/*
 * Tests how the registry files items by kind and key. It covers which item wins under a shared
 * key, how text lookups resolve case and hash collisions, how key lookups skip blocked items, and
 * pattern matching in list order. It also covers the generation counter, deleting and taking out
 * items, application rules, and writing records whole or in resumable slices. Each test gets a
 * fresh registry from the fixture.
 */
#include <algorithm>

#include "store/registry_fixture.h"

namespace vorlin {
namespace {

using ListHandlerTest = testing::RegistryTest;

TEST_F(ListHandlerTest, FirstItemFiledUnderAKeyWins) {
    TItem* first = registry.AddReplacement(MakeItem(ikReplacement, u"brb", u"be right back"));
    ASSERT_NE(first, nullptr);
    first->pCount = 5;
    // A second item under the same case-folded key is refused with nullptr, and the first keeps
    // its count and text.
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
    // A case-sensitive item answers only to its exact trigger, although every one of these
    // spellings shares its key.
    EXPECT_EQ(registry.IsReplacement(u"ty"), nullptr);
    EXPECT_EQ(registry.IsReplacement(u"TY"), nullptr);
    // Run lookups search their own tree, so a replacement trigger is not found there.
    EXPECT_EQ(registry.IsRun(u"brb"), nullptr);
}

TEST_F(ListHandlerTest, TextsThatShareAKeyFindOnlyTheirOwnItem) {
    // Keys are 32-bit hashes: different texts can share one, as these two do.
    ASSERT_EQ(TextKey(u"mgdr"), TextKey(u"icon"));
    TItem* replacement = registry.AddReplacement(MakeItem(ikReplacement, u"icon", u"ICON"));
    TItem* run = registry.AddRun(MakeItem(ikRun, u"icon"));
    TItem* special = registry.AddSpecial(MakeItem(ikFind, u"icon"));
    TItem* completion = AddCompletion(u"icon");
    // After the key matches, a lookup by text also compares the text, so the colliding text finds
    // nothing in any tree.
    EXPECT_EQ(registry.IsReplacement(u"mgdr"), nullptr);
    EXPECT_EQ(registry.IsRun(u"mgdr"), nullptr);
    EXPECT_EQ(registry.IsSpecial(u"MGDR"), nullptr);
    EXPECT_EQ(registry.IsCompletion(u"mgdr"), nullptr);
    EXPECT_EQ(registry.ReplacementForTrigger(u"mgdr"), std::nullopt);
    EXPECT_EQ(registry.IsReplacement(u"ICON"), replacement);
    EXPECT_EQ(registry.IsRun(u"Icon"), run);
    EXPECT_EQ(registry.IsSpecial(u"icon"), special);
    EXPECT_EQ(registry.IsCompletion(u"iCoN"), completion);
}

TEST_F(ListHandlerTest, LookupsByKeyPassOverBlockedItems) {
    TItem* item = registry.AddReplacement(MakeItem(ikReplacement, u"sig"));
    item->pStatus = isBlocked;
    // A lookup by text still returns a blocked item; only the lookup by key passes over it.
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
        // A pattern takes two steps: AddRegEx puts its text on the pattern list, and
        // AddReplacement files the item that IsRegEx returns for it.
        auto item = MakeItem(ikReplacement, pattern, std::move(text));
        item->pRegEx = true;
        registry.AddRegEx(pattern);
        return registry.AddReplacement(std::move(item));
    };
    TItem* second = add_pattern(u"ab+c", u"second");
    TItem* first = add_pattern(u"A.C", u"first");  // sorts first: case is ignored, "." < "b"
    // This pattern does not compile, yet it stays in the list and counts toward a limit.
    add_pattern(u"(broken", u"never");
    EXPECT_EQ(registry.IsRegEx(u"xabcx"), second);  // patterns are case-sensitive: A.C fails
    EXPECT_EQ(registry.IsRegEx(u"xAbCx"), first);
    EXPECT_EQ(registry.IsRegEx(u"abbc AbC"), first);  // both match; list order decides
    EXPECT_EQ(registry.IsRegEx(u"abbc"), second);
    EXPECT_EQ(registry.IsRegEx(u"nothing"), nullptr);
    // A limit tries only the first patterns of the list: "(broken", "A.C", "ab+c".
    EXPECT_EQ(registry.IsRegEx(u"abbc AbC", 2), first);
    // With a limit of two, only "(broken" and "A.C" are tried, so "abbc" finds nothing until the
    // limit reaches ab+c.
    EXPECT_EQ(registry.IsRegEx(u"abbc", 2), nullptr);
    EXPECT_EQ(registry.IsRegEx(u"abbc", 3), second);
    EXPECT_EQ(registry.IsRegEx(u"xAbCx", 1), nullptr);
    // Removal ignores case, so a.c takes out A.C.
    registry.RemoveRegEx(u"a.c");
    EXPECT_EQ(registry.IsRegEx(u"abbc AbC"), second);
    registry.AddRegEx(u"AB+C");  // equal ignoring case: ignored
    // Only "(broken" and ab+c are left.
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
    // None of the run, special and completion filings, the learning of a word or the deletion of
    // the run moved the generation.
    EXPECT_FALSE(moved());

    taken = registry.DeleteItem(*replacement);
    EXPECT_EQ(taken.get(), replacement);
    EXPECT_TRUE(moved());
}

TEST_F(ListHandlerTest, DeleteItemTakesOutWhatIsFiledUnderTheKey) {
    TItem* run = registry.AddRun(MakeItem(ikRun, u"np"));
    TItem* word = AddCompletion(u"notepad");
    ASSERT_EQ(registry.IsSearch(TextKey(u"not"))->size(), 1u);

    // DeleteItem finds its target by kind and key, so a separate object with the same trigger
    // removes the filed run; the completion's search entries are untouched.
    auto removed = registry.DeleteItem(*MakeItem(ikRun, u"NP"));  // another object, same key
    EXPECT_EQ(removed.get(), run);
    EXPECT_EQ(registry.IsRun(u"np"), nullptr);
    EXPECT_EQ(registry.IsSearch(TextKey(u"not"))->size(), 1u);

    removed = registry.DeleteItem(*word);
    EXPECT_EQ(removed.get(), word);
    // Deleting the completion empties its search list, and a second delete finds nothing and
    // returns null.
    EXPECT_TRUE(registry.IsSearch(TextKey(u"not"))->empty());
    EXPECT_EQ(registry.DeleteItem(*word), nullptr);
}

TEST_F(ListHandlerTest, DeleteItemTakesOutTheItemItselfBeforeAnotherUnderItsKey) {
    TItem* replacement = registry.AddReplacement(MakeItem(ikReplacement, u"important"));
    TItem* word = AddCompletion(u"important");
    ASSERT_EQ(replacement->pKey, word->pKey);
    // The replacement and the completion share this key; the object passed decides which tree
    // loses its item.
    auto removed = registry.DeleteItem(*word);
    EXPECT_EQ(removed.get(), word);
    EXPECT_EQ(registry.IsReplacement(u"important"), replacement);
    EXPECT_EQ(registry.IsCompletion(u"important"), nullptr);
}

TEST_F(ListHandlerTest, ApplicationRules) {
    const std::u16string own = u"C:\\Program Files\\Vorlin\\Vorlin.exe";
    // The program's own executable is blocked until a rule says otherwise, and other paths are
    // allowed by default.
    EXPECT_EQ(registry.CheckApp(own), aaBlock);
    EXPECT_EQ(registry.CheckApp(u"C:\\Windows\\notepad.exe"), aaAllow);
    EXPECT_EQ(registry.CheckApp(u"C:\\vorlin\\x.exe"), aaAllow);  // the name is case-sensitive
    registry.AddApp(own, aaAllow);
    EXPECT_EQ(registry.CheckApp(own), aaAllow);

    registry.AddApp(u"C:\\Apps\\Word.exe", aaCompatibility);
    // A path that is equal ignoring case replaces the action of the rule already there rather than
    // adding a second rule.
    registry.AddApp(u"c:\\apps\\WORD.EXE", aaBlock);
    EXPECT_EQ(registry.GetAppList().Rules().size(), 2u);
    EXPECT_EQ(registry.CheckApp(u"C:\\APPS\\word.exe"), aaBlock);
    registry.UpdateApp(u"C:\\Apps\\Word.exe", aaAllow);
    // Updating a path that has no rule adds none, so two rules are written.
    registry.UpdateApp(u"C:\\Nowhere.exe", aaBlock);
    // Word's rule comes first although the program's own rule was added earlier, and it keeps the
    // spelling that was given first.
    EXPECT_EQ(registry.AppsToXML(),
              (std::vector<std::u16string>{u"<app path=\"C:\\Apps\\Word.exe\" action=\"0\" />",
                                           u"<app path=\"" + own + u"\" action=\"0\" />"}));
    // Removal ignores case as well.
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
    // Only aaa is written, because the item marked deleted gets no line.
    EXPECT_EQ(lines(TListHandler::ItemSection::Replacements).size(), 1u);  // not validated
    const auto completions = lines(TListHandler::ItemSection::Completions);
    ASSERT_EQ(completions.size(), 1u);
    // Of the two learnt completions, only good gets a line.
    EXPECT_NE(completions[0].find("name=\"good\""), std::string::npos);
}

// The editor takes out exactly the item it shows: another kind's item under the same key,
// or a different object filed under the key, stays.
TEST_F(ListHandlerTest, TakeItemTakesOutOnlyThatObject) {
    TItem* replacement = registry.AddReplacement(MakeItem(ikReplacement, u"go"));
    TItem* run = registry.AddRun(MakeItem(ikRun, u"go"));
    TItem* completion = AddCompletion(u"going");
    ASSERT_TRUE(registry.IsSearch(TextKey(u"goi")));

    const auto stranger = MakeItem(ikReplacement, u"go");  // same key, never filed
    // An object that was never filed is not taken out, and the filed replacement is also found
    // under the fast-replace kind.
    EXPECT_EQ(registry.TakeItem(*stranger), nullptr);
    EXPECT_EQ(registry.FiledItem(ikFastReplace, TextKey(u"go")), replacement);

    const auto taken_run = registry.TakeItem(*run);
    EXPECT_EQ(taken_run.get(), run);
    // Taking out the run clears only the run tree; the replacement under the same key stays.
    EXPECT_EQ(registry.FiledItem(ikRun, TextKey(u"go")), nullptr);
    EXPECT_EQ(registry.IsReplacement(u"go"), replacement);

    const std::uint64_t generation = registry.Generation();
    EXPECT_EQ(registry.TakeItem(*replacement).get(), replacement);
    // Taking out a replacement moves the generation, just as deleting one does.
    EXPECT_NE(registry.Generation(), generation);

    EXPECT_EQ(registry.TakeItem(*completion).get(), completion);
    const auto found = registry.IsSearch(TextKey(u"goi"));
    // For the taken completion's beginnings, the test accepts either no list or an empty one.
    EXPECT_TRUE(!found || found->empty());
    EXPECT_EQ(registry.FiledItem(ikCandidate, TextKey(u"going")), nullptr);
    EXPECT_EQ(registry.FiledItem(static_cast<TItemKind>(3), TextKey(u"going")), nullptr);
}

// A save in slices resumes after the last key it reached, whatever was filed or taken out in
// between: every item still there and not yet reached is written once.
TEST_F(ListHandlerTest, RecordLinesResumeAfterTheLastKeyReached) {
    for (int index = 0; index < 40; ++index) {
        const std::string trigger = "trigger" + std::to_string(index);
        registry.AddReplacement(
            MakeItem(ikReplacement, std::u16string(trigger.begin(), trigger.end())));
    }
    std::vector<std::int64_t> written;
    // Each slice writes at most 7 records after the given key and returns the last key it reached,
    // or no value once the section is done, which ends the loop below.
    const auto slice = [&](std::optional<std::int64_t> after) {
        return registry.WriteItemRecordsAfter(
            TListHandler::ItemSection::Replacements, after, 7, [&](std::string_view line) {
                // Each line holds key="…", and stoll reads the number and stops at the closing
                // quote.
                const auto start = line.find("key=\"") + 5;
                written.push_back(std::stoll(std::string(line.substr(start))));
            });
    };
    std::optional<std::int64_t> after = slice(std::nullopt);
    ASSERT_EQ(written.size(), 7u);
    // Between slices one item behind the cursor and one ahead go, and a new one comes.
    std::vector<TItem*> all;
    registry.GetReplacementList(all);
    // The checks below need index 2 to fall within the first slice and index 30 to lie beyond it.
    const std::int64_t behind = all[2]->pKey;
    const std::int64_t ahead = all[30]->pKey;
    registry.TakeItem(*all[2]);
    registry.TakeItem(*all[30]);
    const std::int64_t newcomer =
        registry.AddReplacement(MakeItem(ikReplacement, u"newcomer"))->pKey;
    while (after) {
        after = slice(after);
    }
    EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
    // Sorted with no equal neighbours means that no key was written twice.
    EXPECT_EQ(std::adjacent_find(written.begin(), written.end()), written.end());
    const auto was_written = [&written](std::int64_t key) {
        return std::find(written.begin(), written.end(), key) != written.end();
    };
    EXPECT_TRUE(was_written(behind));
    EXPECT_FALSE(was_written(ahead));
    // The newcomer is written only if its key sorts after the last key of the first slice; with 40
    // filed, one taken ahead and one behind already written, that gives 40 lines or 39.
    const bool newcomer_ahead = newcomer > written[6];
    EXPECT_EQ(was_written(newcomer), newcomer_ahead);
    EXPECT_EQ(written.size(), newcomer_ahead ? 40u : 39u);
}

}  // namespace
}  // namespace vorlin
