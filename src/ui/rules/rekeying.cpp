#include "ui/rules/rekeying.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "store/keys.h"

namespace vorlin {

namespace {

struct Move {
    TItem* item;
    std::int64_t new_key;
};

// Decides the keys of one tree's items: an item moves to the key of its trigger unless an
// item that stays, or one that moved earlier, holds that key. A key is free once the item
// holding it has moved away.
std::vector<Move> PlanMoves(const std::vector<TItem*>& items, ReKeyResult& result) {
    std::unordered_set<std::int64_t> taken;
    for (const TItem* item : items) {
        taken.insert(item->pKey);
    }
    std::vector<Move> moves;
    for (TItem* item : items) {
        const std::int64_t new_key = TextKey(item->pMnemonic);
        if (new_key == item->pKey) {
            continue;
        }
        if (taken.contains(new_key)) {
            ++result.kept;
            continue;
        }
        taken.erase(item->pKey);
        taken.insert(new_key);
        moves.push_back({item, new_key});
    }
    return moves;
}

}  // namespace

ReKeyResult ReKeyItems(TListHandler& registry,
                       const std::function<void(int done, int total)>& progress) {
    std::vector<TItem*> replacements;
    std::vector<TItem*> runs;
    std::vector<TItem*> specials;
    registry.GetReplacementList(replacements);
    registry.GetRunList(runs);
    registry.GetSpecialList(specials);
    ReKeyResult result;
    const int total = static_cast<int>(replacements.size() + runs.size() + specials.size());

    using FileItem = TItem* (TListHandler::*)(std::unique_ptr<TItem>);
    const std::pair<const std::vector<TItem*>*, FileItem> trees[] = {
        {&replacements, &TListHandler::AddReplacement},
        {&runs, &TListHandler::AddRun},
        {&specials, &TListHandler::AddSpecial},
    };
    int done = 0;
    for (const auto& [items, file] : trees) {
        const std::vector<Move> moves = PlanMoves(*items, result);
        // All movers leave their tree first, so that one may take a key another frees.
        std::vector<std::unique_ptr<TItem>> taken_out;
        for (const Move& move : moves) {
            taken_out.push_back(registry.DeleteItem(*move.item));
        }
        for (std::size_t index = 0; index < moves.size(); ++index) {
            if (taken_out[index]) {
                taken_out[index]->pKey = moves[index].new_key;
                if ((registry.*file)(std::move(taken_out[index])) != nullptr) {
                    ++result.changed;
                }
            }
        }
        for (std::size_t index = 0; index < items->size(); ++index) {
            ++done;
            ++result.items;
            if (progress) {
                progress(done, total);
            }
        }
    }
    return result;
}

}  // namespace vorlin
