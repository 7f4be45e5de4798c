/*
 * Tests how the registry learns and finds completions. Words are indexed under their beginnings,
 * candidates are counted at each sighting and promoted to completions, and the search lists,
 * phonetic index and usage counts stay in step with additions and deletions. Lookup turns a typed
 * beginning into names the way the popup does, going from the search index to each filed
 * completion.
 */
#include "store/phonetic.h"
#include "store/registry_fixture.h"
#include "text/utf.h"

namespace vorlin {
namespace {

class LearningTest : public testing::RegistryTest {
  protected:
    // The completion names a typed beginning brings up, in popup order.
    std::vector<std::u16string> Lookup(std::u16string_view typed) {
        std::vector<std::u16string> names;
        // IsSearch gives no list for an unknown key, and keys whose completion is gone resolve to
        // null and are skipped, so stale index entries drop out.
        if (const auto keys = registry.IsSearch(TextKey(typed))) {
            for (const TCompletionKey entry : *keys) {
                if (const TItem* item = registry.GetCompletion(entry.Key)) {
                    names.push_back(item->pName.str());
                }
            }
        }
        return names;
    }
    using Names = std::vector<std::u16string>;
};

TEST_F(LearningTest, CompletionsAreIndexedUnderTheirBeginningsButNotWhole) {
    options.CompletionMinimumTyping = 2;
    AddCompletion(u"example");
    // With a minimum of two, each beginning from two characters up to one short of the word is
    // indexed, and the key ignores case, so EXA finds it too.
    for (const std::u16string_view part : {u"ex", u"exa", u"EXA", u"exam", u"examp", u"exampl"}) {
        EXPECT_EQ(Lookup(part), Names{u"example"}) << Utf16ToUtf8(part);
    }
    EXPECT_TRUE(Lookup(u"example").empty());
    EXPECT_TRUE(Lookup(u"e").empty());
    AddCompletion(u"Hi");
    // A two-letter word has no beginning of at least two characters that is shorter than itself,
    // so it is not indexed.
    EXPECT_TRUE(Lookup(u"hi").empty());
    EXPECT_TRUE(Lookup(u"h").empty());
}

TEST_F(LearningTest, PhrasesAreFoundFromTheirFirstSixCharactersAndWordsFromTheirInitials) {
    options.CompletionMinimumTyping = 2;
    AddCompletion(u"new york");
    for (const std::u16string_view part : {u"ne", u"ew", u"w y", u"yo", u"york"}) {
        EXPECT_EQ(Lookup(part), Names{u"new york"}) << Utf16ToUtf8(part);
    }
    EXPECT_TRUE(Lookup(u"rk").empty());  // starts at the seventh character
    AddCompletion(u"GetWordsOfInterest");
    EXPECT_EQ(Lookup(u"gwoi"), Names{u"GetWordsOfInterest"});
}

TEST_F(LearningTest, IndexListsKeepTheOrderInWhichCompletionsWereAdded) {
    AddCompletion(u"promise");
    AddCompletion(u"program");
    AddCompletion(u"protect");
    EXPECT_EQ(Lookup(u"pro"), (Names{u"promise", u"program", u"protect"}));
    EXPECT_EQ(Lookup(u"prog"), Names{u"program"});
}

TEST_F(LearningTest, ACandidateBecomesACompletionAtItsThirdSighting) {
    Sight(u"wonderful");
    // A different case gives the same key, so this is the second sighting of one candidate.
    Sight(u"Wonderful");
    TItem* candidate = nullptr;
    std::vector<TItem*> candidates;
    registry.GetCandidateList(candidates);
    ASSERT_EQ(candidates.size(), 1u);
    candidate = candidates[0];
    EXPECT_EQ(candidate->pCount, 2);
    EXPECT_TRUE(Lookup(u"won").empty());

    // The third sighting turns the same object into the completion, as the pointer check below
    // shows.
    Sight(u"wonderful");
    candidates.clear();
    registry.GetCandidateList(candidates);
    EXPECT_TRUE(candidates.empty());
    TItem* completion = registry.IsCompletion(u"wonderful");
    ASSERT_EQ(completion, candidate);
    EXPECT_EQ(completion->pCount, 3);
    EXPECT_EQ(completion->pKind, ikCompletion);
    EXPECT_EQ(completion->pFolder, u"AutoCompletions");
    EXPECT_EQ(Lookup(u"wond"), Names{u"wonderful"});
}

TEST_F(LearningTest, PromotionOntoAnExistingCompletionCountsIt) {
    TItem* completion = AddCompletion(u"together");
    // Three candidate records and one check raise the existing completion's count by one, from the
    // 1 that MakeItem set to 2.
    registry.AddCandidate(MakeItem(ikCandidate, u"together"));
    registry.AddCandidate(MakeItem(ikCandidate, u"together"));
    registry.AddCandidate(MakeItem(ikCandidate, u"together"));
    registry.CheckOneCandidate(TextKey(u"together"));
    EXPECT_EQ(completion->pCount, 2);
    EXPECT_EQ(Lookup(u"tog"), Names{u"together"});
}

TEST_F(LearningTest, AcceptingACompletionCountsItAndRenewsItsTimeStamp) {
    TItem* completion = AddCompletion(u"example");
    clock.Set(46000.25);
    // The upper-case text gives the same key because TextKey lowers case; the new time stamp comes
    // from the fixed clock.
    EXPECT_EQ(registry.UpdateCompletionUsage(TextKey(u"EXAMPLE")), completion);
    EXPECT_EQ(completion->pCount, 2);
    EXPECT_EQ(completion->pTimeStamp, 46000.25);
    EXPECT_EQ(registry.UpdateCompletionUsage(TextKey(u"unknown")), nullptr);
}

TEST_F(LearningTest, DeletedCompletionsNoLongerComeUp) {
    options.FuzzyMatching = 1;
    TItem* completion = AddCompletion(u"phantom");
    // DeleteItem hands back ownership; the search key stays known with an empty list, while the
    // phonetic index keeps a key that no longer resolves.
    auto removed = registry.DeleteItem(*completion);
    EXPECT_TRUE(Lookup(u"pha").empty());
    EXPECT_TRUE(registry.IsSearch(TextKey(u"pha")).has_value());  // known, with an empty list
    const auto fuzzy = registry.IsFuzzySearch(u"fan");            // sounds the same
    ASSERT_TRUE(fuzzy.has_value());
    ASSERT_EQ(fuzzy->size(), 1u);
    EXPECT_EQ(registry.GetCompletion((*fuzzy)[0].Key), nullptr);

    // Filed again, it is listed once, not beside its stale phonetic entry.
    AddCompletion(u"phantom");
    EXPECT_EQ(registry.IsFuzzySearch(u"phan")->size(), 1u);
    EXPECT_EQ(Lookup(u"pha"), Names{u"phantom"});
}

TEST_F(LearningTest, CandidatesGetAPhoneticKeyWhenFuzzyMatchingIsOn) {
    Sight(u"plainword");
    // The option is read when a candidate is added, so the first word, sighted with fuzzy matching
    // off, gets no phonetic key.
    options.FuzzyMatching = 2;
    Sight(u"soundword");
    std::vector<TItem*> candidates;
    registry.GetCandidateList(candidates);
    for (const TItem* candidate : candidates) {
        EXPECT_EQ(candidate->pFuzzyKey,
                  candidate->pName == u"soundword" ? PhoneticKey(u"soundword") : 0);
    }
}

TEST_F(LearningTest, SearchTheLotListsMatchingReplacementsInKeyOrder) {
    registry.AddReplacement(MakeItem(ikReplacement, u"hm", u"My ADDRESS is here"));
    registry.AddReplacement(MakeItem(ikReplacement, u"addr1", u"x"));
    registry.AddReplacement(MakeItem(ikReplacement, u"zz", u"nothing"));
    auto blocked = MakeItem(ikReplacement, u"bl", u"");
    blocked->pName = u"Old Address";
    blocked->pStatus = isBlocked;
    registry.AddReplacement(std::move(blocked));

    std::vector<std::int64_t> expected = {TextKey(u"hm"), TextKey(u"addr1"), TextKey(u"bl")};
    std::sort(expected.begin(), expected.end());
    // The query matches the name or the replacement text in any case, and blocked items are
    // included; ADDR finds nothing, so the query itself is not lowered.
    EXPECT_EQ(registry.SearchTheLot(u"addr"), expected);
    EXPECT_TRUE(registry.SearchTheLot(u"ADDR").empty());
    EXPECT_TRUE(registry.SearchTheLot(u"").empty());
}

}  // namespace
}  // namespace vorlin
