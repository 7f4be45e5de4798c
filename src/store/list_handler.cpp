/*
 * Files each item into one of five owning key trees by kind, and keeps two completion indexes, a
 * pattern list and per-application rules beside them. Look-ups by typed text find an item through
 * its text key and then check that the text really is its trigger. Adding and taking out
 * completions goes through IndexCompletion and UnindexCompletion, so the search and fuzzy indexes
 * follow the completion tree. Any change to replacements or patterns bumps generation_, and a
 * pattern change also marks the shared matcher stale, so IsRegEx rebuilds it before its next batch
 * match. Saving walks one tree in key order, whole or in slices that resume after a key.
 */
#include "store/list_handler.h"

#include <algorithm>

#include "store/keys.h"
#include "store/phonetic.h"
#include "text/escaping.h"
#include "text/number_text.h"
#include "text/words.h"

namespace vorlin {

namespace {

// The item filed under the key of `text` answers only when `text` is its trigger: keys are
// 32-bit hashes, and two texts can share one ("mgdr" and "icon" do). A case-sensitive item
// takes its trigger's exact letter case, any other one ignores the case of A to Z, as its
// key does.
TItem* MatchingTrigger(TItem* item, std::u16string_view text, std::u16string_view trigger) {
    if (item == nullptr) {
        return nullptr;
    }
    // Example: an item that is not case-sensitive with trigger "abc" answers "ABC" too, while a
    // case-sensitive one answers only "abc".
    const bool matches =
        item->pCaseSensitive ? text == trigger : EqualIgnoringAsciiCase(text, trigger);
    return matches ? item : nullptr;
}

// The trigger of a replacement, run or special item is its mnemonic. With no item, the empty view
// only fills the call, since MatchingTrigger returns nullptr first.
TItem* MatchingMnemonic(TItem* item, std::u16string_view text) {
    return MatchingTrigger(item, text,
                           item != nullptr ? item->pMnemonic.view() : std::u16string_view());
}

// An item whose status is anything but isActive is not returned, even when it is still filed under
// the key.
TItem* ActiveOnly(TItem* item) {
    return item != nullptr && item->pStatus == isActive ? item : nullptr;
}

}  // namespace

// Both are held by reference, so the options and the clock must outlive the registry; options such
// as FuzzyMatching are read afresh at each use.
TListHandler::TListHandler(const LearningOptions& options, const Clock& clock)
    : options_(options), clock_(clock) {}

TListHandler::~TListHandler() = default;

TItem* TListHandler::AddReplacement(std::unique_ptr<TItem> item) {
    // Bumped before filing, even when File refuses a duplicate key, so a caller may recompute
    // needlessly but never misses a change.
    ++generation_;
    return replacement_tree_.File(std::move(item));
}

TItem* TListHandler::AddRun(std::unique_ptr<TItem> item) {
    return run_tree_.File(std::move(item));
}

TItem* TListHandler::AddSpecial(std::unique_ptr<TItem> item) {
    return special_tree_.File(std::move(item));
}

TItem* TListHandler::AddCompletion(std::unique_ptr<TItem> item) {
    // Only an item that was actually filed is indexed; a refused duplicate leaves the index as it
    // was.
    TItem* filed = completion_tree_.File(std::move(item));
    if (filed != nullptr) {
        IndexCompletion(*filed);
    }
    return filed;
}

bool TListHandler::AddCandidate(std::unique_ptr<TItem> item) {
    // The phonetic key is set before filing, so with FuzzyMatching at 0 a candidate keeps whatever
    // pFuzzyKey it came with.
    if (options_.FuzzyMatching > 0) {
        item->pFuzzyKey = PhoneticKey(item->pName);
    }
    // The raw pointer is kept for comparison after the move: FileCounting returns the offered
    // object only when it linked it, and otherwise the filed candidate whose count it raised.
    const TItem* offered = item.get();
    return candidate_tree_.FileCounting(std::move(item)) == offered;
}

void TListHandler::AddRegEx(std::u16string_view pattern) {
    ++generation_;
    // The flag and the generation change even when Add ignores a pattern equal, ignoring case, to
    // one already listed.
    pattern_matcher_stale_ = true;
    regex_list_.Add(pattern);
}

void TListHandler::RemoveRegEx(std::u16string_view pattern) {
    ++generation_;
    pattern_matcher_stale_ = true;
    regex_list_.Remove(pattern);
}

TItem* TListHandler::IsReplacement(std::u16string_view text) const {
    // The key finds at most one item per tree; the trigger check then rejects a different text
    // that shares the hash.
    return MatchingMnemonic(replacement_tree_.Search(TextKey(text)), text);
}

TItem* TListHandler::IsRun(std::u16string_view text) const {
    return MatchingMnemonic(run_tree_.Search(TextKey(text)), text);
}

TItem* TListHandler::IsSpecial(std::u16string_view text) const {
    return MatchingMnemonic(special_tree_.Search(TextKey(text)), text);
}

// A completion is keyed by its name; learnt ones have no trigger text of their own.
TItem* TListHandler::IsCompletion(std::u16string_view text) const {
    TItem* item = completion_tree_.Search(TextKey(text));
    return MatchingTrigger(item, text,
                           item != nullptr ? item->pName.view() : std::u16string_view());
}

TItem* TListHandler::IsRegEx(std::u16string_view text, std::size_t pattern_limit) const {
    const std::vector<PatternList::Entry>& entries = regex_list_.Entries();
    // A limit not below the list size, the default included, means all patterns and uses the batch
    // matcher; a smaller limit tries entries one by one.
    if (pattern_limit >= entries.size()) {
        // Every word end asks all patterns: together, and one by one only when some match.
        if (pattern_matcher_stale_) {
            // The matcher and its stale flag are mutable, so this const look-up can rebuild them
            // from the current list.
            pattern_matcher_.Reset(regex_list_, entries.size());
            pattern_matcher_stale_ = false;
        }
        pattern_matcher_.SetWord(text);
        // The index of the first matching entry in list order picks the pattern; its replacement
        // is then looked up by the pattern's own text, so a pattern with no replacement under that
        // trigger yields nullptr.
        const auto index = pattern_matcher_.FirstMatch(text.size());
        return index ? IsReplacement(entries[*index].text) : nullptr;
    }
    // Example: with limit 2 and three patterns, only entries 0 and 1 are tried, and an entry that
    // did not compile is skipped.
    for (std::size_t index = 0; index < pattern_limit; ++index) {
        const PatternList::Entry& entry = entries[index];
        if (entry.compiled != nullptr && entry.compiled->Matches(text)) {
            return IsReplacement(entry.text);
        }
    }
    return nullptr;
}

TItem* TListHandler::GetReplacement(std::int64_t key) const {
    return ActiveOnly(replacement_tree_.Search(key));
}

TItem* TListHandler::GetCompletion(std::int64_t key) const {
    return ActiveOnly(completion_tree_.Search(key));
}

std::optional<CompletionKeyList> TListHandler::IsSearch(std::int64_t key) const {
    // The keys are tagged with ikCompletion as the kind of the items they name.
    if (const auto keys = search_index_.Find(key)) {
        return CompletionKeyList(*keys, ikCompletion);
    }
    return std::nullopt;
}

std::optional<CompletionKeyList> TListHandler::IsFuzzySearch(std::u16string_view text) const {
    // The text's PhoneticKey is looked up whatever the FuzzyMatching option is.
    if (const auto keys = fuzzy_index_.Find(PhoneticKey(text))) {
        return CompletionKeyList(*keys, ikCompletion);
    }
    return std::nullopt;
}

void TListHandler::GetReplacementList(std::vector<TItem*>& list) const {
    replacement_tree_.Tree().List(list);
}

void TListHandler::GetRunList(std::vector<TItem*>& list) const {
    run_tree_.Tree().List(list);
}

void TListHandler::GetSpecialList(std::vector<TItem*>& list) const {
    special_tree_.Tree().List(list);
}

void TListHandler::GetCompletionList(std::vector<TItem*>& list) const {
    completion_tree_.Tree().List(list);
}

void TListHandler::GetCandidateList(std::vector<TItem*>& list) const {
    candidate_tree_.Tree().List(list);
}

void TListHandler::WriteItemRecords(ItemSection section,
                                    const std::function<void(std::string_view)>& write) const {
    // The array follows the order of ItemSection, so the enum value picks the tree directly.
    const OwningTree<TItem>* trees[] = {&replacement_tree_, &run_tree_, &special_tree_,
                                        &completion_tree_, &candidate_tree_};
    // Only the learnt sections, completions and candidates, are checked with ValidateWord before
    // saving.
    const bool validate = section == ItemSection::Completions || section == ItemSection::Candidates;
    // One buffer serves every record and is cleared per item, so its capacity is reused.
    std::string line;
    trees[static_cast<int>(section)]->Tree().ForEach([&](const TItem& item) {
        if (item.pStatus != isDeleted && (!validate || ValidateWord(item.pName))) {
            line.clear();
            item.AppendXML(line);
            write(line);
        }
    });
}

std::optional<std::int64_t> TListHandler::WriteItemRecordsAfter(
    ItemSection section, std::optional<std::int64_t> after, std::size_t limit,
    const std::function<void(std::string_view)>& write) const {
    const OwningTree<TItem>* trees[] = {&replacement_tree_, &run_tree_, &special_tree_,
                                        &completion_tree_, &candidate_tree_};
    const bool validate = section == ItemSection::Completions || section == ItemSection::Candidates;
    std::string line;
    std::size_t looked_at = 0;
    std::optional<std::int64_t> stopped_after;
    trees[static_cast<int>(section)]->Tree().ForEachAfter(after, [&](const TItem& item) {
        // The limit is checked before counting, so exactly `limit` items are looked at, deleted or
        // invalid ones included.
        if (looked_at == limit) {
            return false;
        }
        ++looked_at;
        stopped_after = item.pKey;
        if (item.pStatus != isDeleted && (!validate || ValidateWord(item.pName))) {
            line.clear();
            item.AppendXML(line);
            write(line);
        }
        return true;
    });
    // Example: with limit 100 and exactly 100 items left, this returns the key of the 100th, and
    // the next call finds nothing and returns nothing; with 40 left it returns nothing at once.
    return looked_at == limit ? stopped_after : std::nullopt;
}

template <typename Self>
auto TListHandler::TreeOfKind(Self& self, TItemKind kind) -> decltype(&self.replacement_tree_) {
    switch (kind) {
        // Fast replacements share the replacement tree, and calculator and find items share the
        // special tree, so each pair competes for one key.
        case ikReplacement:
        case ikFastReplace:
            return &self.replacement_tree_;
        case ikRun:
            return &self.run_tree_;
        case ikCalculator:
        case ikFind:
            return &self.special_tree_;
        case ikCompletion:
            return &self.completion_tree_;
        case ikCandidate:
            return &self.candidate_tree_;
    }
    // Reached for a kind without a tree or a value outside the enumeration.
    return nullptr;
}

TItem* TListHandler::FiledItem(TItemKind kind, std::int64_t key) const {
    const auto* tree = TreeOfKind(*this, kind);
    return tree != nullptr ? tree->Search(key) : nullptr;
}

std::unique_ptr<TItem> TListHandler::TakeItem(const TItem& item) {
    OwningTree<TItem>* tree = TreeOfKind(*this, item.pKind);
    // Identity, not the key, decides: another object filed under the same key is left in place.
    if (tree == nullptr || tree->Search(item.pKey) != &item) {
        return nullptr;
    }
    // The index entries are removed while the item is still filed, before Take hands it over.
    if (item.pKind == ikCompletion) {
        UnindexCompletion(item);
    }
    // Only the replacement kinds bump the generation, as callers cache from patterns and
    // replacements.
    if (item.pKind == ikReplacement || item.pKind == ikFastReplace) {
        ++generation_;
    }
    return tree->Take(item.pKey);
}

std::unique_ptr<TItem> TListHandler::DeleteItem(const TItem& item) {
    // The item itself first: another item of another kind may be filed under the same key
    // in an earlier tree (a completion and a replacement with one trigger), and it must not
    // be taken out in its place.
    if (replacement_tree_.Search(item.pKey) == &item) {
        ++generation_;
        return replacement_tree_.Take(item.pKey);
    }
    for (OwningTree<TItem>* tree : {&special_tree_, &run_tree_, &candidate_tree_}) {
        if (tree->Search(item.pKey) == &item) {
            return tree->Take(item.pKey);
        }
    }
    if (completion_tree_.Search(item.pKey) == &item) {
        UnindexCompletion(item);
        return completion_tree_.Take(item.pKey);
    }
    // An item that is not filed stands for whatever is filed under its key.
    if (auto removed = replacement_tree_.Take(item.pKey)) {
        ++generation_;
        return removed;
    }
    for (OwningTree<TItem>* tree : {&special_tree_, &run_tree_, &candidate_tree_}) {
        if (auto removed = tree->Take(item.pKey)) {
            return removed;
        }
    }
    // UnindexCompletion runs with the offered item's data whether or not the completion tree holds
    // the key.
    UnindexCompletion(item);
    return completion_tree_.Take(item.pKey);
}

void TListHandler::AddApp(std::u16string_view path, TApplicationAction action) {
    app_list_.Add(path, action);
}

void TListHandler::RemoveApp(std::u16string_view path) {
    app_list_.Remove(path);
}

void TListHandler::UpdateApp(std::u16string_view path, TApplicationAction action) {
    app_list_.Update(path, action);
}

TApplicationAction TListHandler::CheckApp(std::u16string_view path) const {
    // A listed rule comes first, so a path containing the program's name can still be given
    // another action.
    if (const auto action = app_list_.Find(path)) {
        return *action;
    }
    // Never act inside our own windows.
    if (path.find(u"Vorlin") != std::u16string_view::npos) {
        return aaBlock;
    }
    return aaAllow;
}

std::vector<std::u16string> TListHandler::AppsToXML() const {
    std::vector<std::u16string> lines;
    // One line per rule, in the order Rules() gives them.
    lines.reserve(app_list_.Rules().size());
    for (const AppRules::Rule& rule : app_list_.Rules()) {
        // The path is escaped for XML, and the action is written as its number.
        lines.push_back(u"<app path=\"" + AsIsToXML(rule.path) + u"\" action=\"" +
                        IntToText(rule.action) + u"\" />");
    }
    return lines;
}

std::optional<std::u16string> TListHandler::ReplacementForTrigger(
    std::u16string_view trigger) const {
    // Status is not looked at, so an inactive replacement still answers its trigger.
    if (const TItem* item = IsReplacement(trigger)) {
        return std::u16string(item->GetReplacement());
    }
    return std::nullopt;
}

}  // namespace vorlin
