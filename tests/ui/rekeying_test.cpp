// Re-keying gives items the key of their trigger and files them again, losing none.
#include <gtest/gtest.h>

#include <memory>

#include "store/keys.h"
#include "store/list_handler.h"
#include "text/clock.h"
#include "text/date_time.h"
#include "ui/rules/rekeying.h"

namespace vorlin {
namespace {

class ReKeying : public ::testing::Test {
  protected:
    // The new item carries the clock's current time and uses the mnemonic as both its name and its
    // trigger. The key is stored exactly as given, even when wrong, and the item is filed through
    // the add call for its kind. Kinds not listed in the switch, ikFastReplace among them, are
    // filed as replacements.
    TItem* File(TItemKind kind, std::u16string mnemonic, std::int64_t key) {
        auto item = std::make_unique<TItem>(clock.Now());
        item->pKind = kind;
        item->pName = mnemonic;
        item->pMnemonic = mnemonic;
        item->pKey = key;
        switch (kind) {
            case ikRun:
                return registry.AddRun(std::move(item));
            case ikCalculator:
            case ikFind:
                return registry.AddSpecial(std::move(item));
            case ikCompletion:
                return registry.AddCompletion(std::move(item));
            default:
                return registry.AddReplacement(std::move(item));
        }
    }

    // Members are built in declaration order, so `learning` and `clock` already exist when
    // `registry` is built from them.
    LearningOptions learning;
    ManualClock clock{EncodeDateTime(2012, 5, 4, 10)};
    TListHandler registry{learning, clock};
};

// Of the five items, only the completion is left out of re-keying, so `total` is 4. "teh" already
// has its trigger's key, which leaves 3 changed: brb, np and calc.
TEST_F(ReKeying, ItemsAreFiledUnderTheirTriggersKey) {
    TItem* stale = File(ikReplacement, u"brb", 12345);
    TItem* right = File(ikFastReplace, u"teh", TextKey(u"teh"));
    TItem* run = File(ikRun, u"np", 7);
    TItem* calc = File(ikCalculator, u"calc", 8);
    TItem* word = File(ikCompletion, u"important", 99);  // completions keep their keys
    int reports = 0;
    // The progress callback runs once per item, and `done` counts up 1, 2, 3, 4, so it must match
    // the number of reports so far.
    const ReKeyResult result = ReKeyItems(registry, [&](int done, int total) {
        ++reports;
        EXPECT_EQ(total, 4);
        EXPECT_EQ(done, reports);
    });
    EXPECT_EQ(result.items, 4);
    EXPECT_EQ(result.changed, 3);
    EXPECT_EQ(result.kept, 0);
    EXPECT_EQ(reports, 4);
    EXPECT_EQ(registry.IsReplacement(u"brb"), stale);
    EXPECT_EQ(stale->pKey, TextKey(u"brb"));
    EXPECT_EQ(registry.IsReplacement(u"teh"), right);
    EXPECT_EQ(registry.IsRun(u"np"), run);
    EXPECT_EQ(registry.IsSpecial(u"calc"), calc);
    EXPECT_EQ(word->pKey, 99);
    std::vector<TItem*> listed;
    registry.GetReplacementList(listed);
    ASSERT_EQ(listed.size(), 2u);
    // Re-keying brb from 12345 to its text key moves it, and the list comes back ordered by the
    // new keys.
    EXPECT_LT(listed[0]->pKey, listed[1]->pKey);  // the tree is in key order again
}

// Three items are kept: first and second block each other, and XX is blocked by xx. holder already
// has its right key, so it is counted neither changed nor kept.
TEST_F(ReKeying, AnItemWhoseNewKeyIsTakenKeepsItsOwn) {
    // Each holds the other's trigger key: neither may take it while the other holds it.
    TItem* first = File(ikReplacement, u"aa", TextKey(u"bb"));
    TItem* second = File(ikReplacement, u"bb", TextKey(u"aa"));
    // The trigger key is held by an item that stays.
    TItem* holder = File(ikReplacement, u"xx", TextKey(u"xx"));
    // Per the comment above, xx already holds the key of this item's trigger, so TextKey gives
    // "XX" and "xx" the same key.
    TItem* blocked = File(ikReplacement, u"XX", 555);
    // No progress callback is passed, so the call must also work without one.
    const ReKeyResult result = ReKeyItems(registry);
    EXPECT_EQ(result.changed, 0);
    EXPECT_EQ(result.kept, 3);
    EXPECT_EQ(first->pKey, TextKey(u"bb"));
    EXPECT_EQ(second->pKey, TextKey(u"aa"));
    EXPECT_EQ(blocked->pKey, 555);
    EXPECT_EQ(holder->pKey, TextKey(u"xx"));
    std::vector<TItem*> listed;
    registry.GetReplacementList(listed);
    EXPECT_EQ(listed.size(), 4u);  // nothing lost
}

}  // namespace
}  // namespace vorlin
