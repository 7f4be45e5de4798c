#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "store/app_rules.h"
#include "store/completion_index.h"
#include "store/item.h"
#include "store/owning_tree.h"
#include "store/pattern_list.h"
#include "store/suffix_patterns.h"
#include "text/clock.h"
#include "text/token.h"

namespace vorlin {

// The options that shape learning and the completion index. The options record derives
// from it, so the registry reads the live values at each use.
struct LearningOptions {
    int CompletionMinimumTyping = 3;  // shortest indexed word part
    int FuzzyMatching = 0;            // above 0: candidates and look-ups use phonetic keys
};

// The registry of all items. Items are filed by kind into key trees and owned by the
// registry; look-ups return the item or nullptr and never throw. Main thread only.
class TListHandler final : public ReplacementLookup {
  public:
    TListHandler(const LearningOptions& options, const Clock& clock);
    ~TListHandler() override;
    TListHandler(const TListHandler&) = delete;
    TListHandler& operator=(const TListHandler&) = delete;

    // Filing. When the target tree already holds the item's key, the offered item is
    // destroyed and the filed one is left as it was; the result is then nullptr,
    // otherwise the filed item.
    TItem* AddReplacement(std::unique_ptr<TItem> item);
    TItem* AddRun(std::unique_ptr<TItem> item);
    TItem* AddSpecial(std::unique_ptr<TItem> item);
    // Also enters a newly filed completion in the completion index.
    TItem* AddCompletion(std::unique_ptr<TItem> item);
    // A sighting: files a new candidate (true), or counts one more on the candidate with
    // that key (false).
    bool AddCandidate(std::unique_ptr<TItem> item);
    void AddRegEx(std::u16string_view pattern);
    void RemoveRegEx(std::u16string_view pattern);

    // Look-up of typed text by its key; the item found must have that text as its trigger
    // (the name, for a completion): exactly for a case-sensitive item, with A to Z in any
    // case otherwise. Status is not looked at.
    TItem* IsReplacement(std::u16string_view text) const;
    TItem* IsRun(std::u16string_view text) const;
    TItem* IsSpecial(std::u16string_view text) const;
    TItem* IsCompletion(std::u16string_view text) const;
    // The replacement of the first pattern, in list order, that matches the text; only the
    // first `pattern_limit` patterns are tried. Without a limit the patterns are asked
    // together (see SuffixPatternMatcher), so a word end does not cost a match per pattern.
    TItem* IsRegEx(std::u16string_view text,
                   std::size_t pattern_limit = std::numeric_limits<std::size_t>::max()) const;

    // Look-up by key: only active items.
    TItem* GetReplacement(std::int64_t key) const;
    TItem* GetCompletion(std::int64_t key) const;
    // The completions a typed beginning (by its TextKey) or its sound leads to; nothing
    // when no completion was ever indexed under it. Valid until the registry changes.
    std::optional<CompletionKeyList> IsSearch(std::int64_t key) const;
    std::optional<CompletionKeyList> IsFuzzySearch(std::u16string_view text) const;

    // Listing in ascending key order.
    void GetReplacementList(std::vector<TItem*>& list) const;
    void GetRunList(std::vector<TItem*>& list) const;
    void GetSpecialList(std::vector<TItem*>& list) const;
    void GetCompletionList(std::vector<TItem*>& list) const;
    void GetCandidateList(std::vector<TItem*>& list) const;

    // The sections of the item file, in file order.
    enum class ItemSection { Replacements, Runs, Specials, Completions, Candidates };
    // Calls write(line) with the record line (8-bit, without line break) of each item the
    // section saves, in ascending key order: deleted items are left out, and the
    // completion and candidate sections leave out names that fail ValidateWord.
    void WriteItemRecords(ItemSection section,
                          const std::function<void(std::string_view)>& write) const;
    // The same for the items whose key is above `after` (all when there is none), looking at
    // no more than `limit` items. Returns the key of the last item looked at when the limit
    // was reached, or nothing when the section's end was: a save made in slices goes on
    // after that key, so no item is written twice however the registry changed meanwhile.
    std::optional<std::int64_t> WriteItemRecordsAfter(
        ItemSection section, std::optional<std::int64_t> after, std::size_t limit,
        const std::function<void(std::string_view)>& write) const;

    // Learning and usage.
    // Promotes the candidate with that key to a completion once seen more than twice.
    void CheckOneCandidate(std::int64_t key);
    // Counts one acceptance of the completion with that key and renews its time stamp;
    // returns the completion (for the day's statistics), or nullptr.
    TItem* UpdateCompletionUsage(std::int64_t key);
    // The keys of the replacements whose ASCII-lower-cased name, trigger or text contains
    // `text` (taken as it is), in ascending key order.
    std::vector<std::int64_t> SearchTheLot(std::u16string_view text) const;

    // Takes the item out of the tree that holds it (with its index entries for a
    // completion) and hands it over. An item that is not filed itself stands for its key:
    // what is filed under it is taken out of the replacement, special, run or candidate
    // tree (the first that holds it) or else out of the completion tree. nullptr when no
    // tree held the key.
    std::unique_ptr<TItem> DeleteItem(const TItem& item);
    // Takes exactly this object out of the tree of its kind (a completion with its index
    // entries) and hands it over; nullptr, changing nothing, when that tree holds another
    // object under its key or none. Unlike DeleteItem it never takes out an item of another
    // kind that shares the key.
    std::unique_ptr<TItem> TakeItem(const TItem& item);
    // The item filed under `key` in the tree that items of `kind` go to, whatever its status
    // and letter case; nullptr when there is none or the kind is filed nowhere.
    TItem* FiledItem(TItemKind kind, std::int64_t key) const;

    // Per-application rules.
    void AddApp(std::u16string_view path, TApplicationAction action);
    void RemoveApp(std::u16string_view path);
    void UpdateApp(std::u16string_view path, TApplicationAction action);
    // The listed action; else aaBlock for our own program (the path contains "Vorlin"),
    // else aaAllow.
    TApplicationAction CheckApp(std::u16string_view path) const;
    const AppRules& GetAppList() const { return app_list_; }
    std::vector<std::u16string> AppsToXML() const;

    const PatternList& GetRegExList() const { return regex_list_; }

    // Changes whenever a pattern or a replacement is filed or taken out, so that callers
    // can cache what they derive from the patterns and the replacements they name.
    std::uint64_t Generation() const { return generation_; }

    std::optional<std::u16string> ReplacementForTrigger(std::u16string_view trigger) const override;

  private:
    // The tree items of `kind` are filed in (const or not, as `self` is); nullptr for none.
    template <typename Self>
    static auto TreeOfKind(Self& self, TItemKind kind) -> decltype(&self.replacement_tree_);
    void IndexCompletion(const TItem& item);
    void UnindexCompletion(const TItem& item);
    void CollectSearchKeys(const TItem& item, std::vector<std::int64_t>& search_keys,
                           std::vector<std::int64_t>* phonetic_keys) const;

    const LearningOptions& options_;
    const Clock& clock_;

    OwningTree<TItem> replacement_tree_;
    OwningTree<TItem> run_tree_;
    OwningTree<TItem> candidate_tree_;
    OwningTree<TItem> completion_tree_;
    OwningTree<TItem> special_tree_;
    CompletionIndex search_index_;  // by the TextKey of word parts and initials
    CompletionIndex fuzzy_index_;   // by the PhoneticKey of word parts
    PatternList regex_list_;
    // Asks the patterns for IsRegEx; set up again after the list changed.
    mutable SuffixPatternMatcher pattern_matcher_;
    mutable bool pattern_matcher_stale_ = true;
    AppRules app_list_;

    // Completion keys that were once taken out of the index; only their entries can be
    // left over in an index list, so only for them must a whole list be searched.
    std::unordered_set<std::int64_t> unindexed_keys_;
    std::uint64_t generation_ = 0;
    // Reused while a completion is indexed or unindexed, to spare an allocation per
    // completion.
    std::vector<std::int64_t> part_keys_scratch_;
    std::vector<std::int64_t> phonetic_keys_scratch_;
};

}  // namespace vorlin
