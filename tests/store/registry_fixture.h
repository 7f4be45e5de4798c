/*
 * Gives each registry test a fixed clock, learning options and a registry built on them, plus
 * helpers that file items the way the editor does and feed in one sighting of a word.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/keys.h"
#include "store/list_handler.h"
#include "text/clock.h"

namespace vorlin::testing {

// A registry with a fixed clock and helpers that make items the way the editor does.
class RegistryTest : public ::testing::Test {
  protected:
    std::unique_ptr<TItem> MakeItem(TItemKind kind, std::u16string trigger,
                                    std::u16string replacement = u"") {
        auto item = std::make_unique<TItem>(clock.Now(), trigger, std::move(replacement));
        item->pKind = kind;
        item->pMnemonic = trigger;
        item->pKey = TextKey(trigger);
        item->pCount = 1;
        item->pTrigger = {9, 13, 32};
        return item;
    }

    TItem* AddCompletion(std::u16string name) {
        return registry.AddCompletion(MakeItem(ikCompletion, std::move(name)));
    }

    void Sight(std::u16string text) {
        auto candidate = std::make_unique<TItem>(clock.Now());
        candidate->pKind = ikCandidate;
        candidate->pName = text;
        candidate->pKey = TextKey(text);
        candidate->pCount = 1;
        registry.AddCandidate(std::move(candidate));
        // Each call adds one candidate record and then checks its key, so three calls with one
        // word promote it.
        registry.CheckOneCandidate(TextKey(text));
    }

    // Members are built in declaration order, so the clock and options exist before the registry
    // that is handed them; tests change options later and the registry sees the change.
    ManualClock clock{45000.5};
    LearningOptions options;
    TListHandler registry{options, clock};
};

}  // namespace vorlin::testing
