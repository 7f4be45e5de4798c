#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/bin_tree.h"
#include "store/trigger_set.h"
#include "text/compact_text.h"
#include "text/date_time.h"

namespace vorlin {

// What an item does. The values are stored in the item file; 3 names no kind.
enum TItemKind : std::uint8_t {
    ikReplacement = 0,
    ikCandidate = 1,
    ikCompletion = 2,
    ikRun = 4,
    ikCalculator = 5,
    ikFind = 6,
    ikFastReplace = 7,
};

// The kind's name in reports and listings ("replacement", "fastreplace", ...); "unknown"
// for a value that names no kind.
const char* KindName(TItemKind kind);

enum TItemStatus : std::uint8_t {
    isActive = 0,
    isBlocked = 1,
    isDeleted = 2,
};

// Everything the user can trigger and everything learnt. An item is also a node of the
// key tree it is filed in, under pKey; pCount is its usage count (sightings for a
// candidate, acceptances for a completion, firings for an action).
class TItem final : public TBinTreeItem {
  public:
    // Every text empty, every flag false, numbers 0 except pCursorPos -1, kind
    // ikReplacement, status isActive, an empty trigger set, time stamp `now`.
    explicit TItem(TDateTime now);
    TItem(TDateTime now, std::u16string name, std::u16string replacement);

    // Copies every field, key and count included, but never the tree links.
    void Assign(const TItem& item);
    void Copy(TItem& to) const { to.Assign(*this); }
    void List(std::vector<TItem*>& list) { list.push_back(this); }
    std::u16string_view GetReplacement() const { return pReplacement; }

    // The item's record line of the item file; AppendXML writes it in the file's 8-bit
    // code page, without the line break.
    std::u16string ToXML() const;
    void AppendXML(std::string& line) const;

    bool pCaseSensitive = false;
    CompactText pCompletion;
    std::int32_t pCursorPos = -1;
    bool pEraseInput = false;
    CompactText pFolder;
    std::int64_t pFuzzyKey = 0;
    std::int32_t pIconIndex = 0;
    TItemKind pKind = ikReplacement;
    CompactText pMnemonic;
    CompactText pName;
    std::int32_t pPurge = 0;
    CompactText pReplacement;
    bool pRegEx = false;
    CompactText pRun;
    CompactText pRunParameters;
    TItemStatus pStatus = isActive;
    TDateTime pTimeStamp = 0;
    TTriggerSet pTrigger;
};

// One entry of a popup list: which tree to look `Key` up in (ikCompletion: the
// completions; ikReplacement: the replacements, for find results).
struct TCompletionKey {
    std::int64_t Key = 0;
    TItemKind Kind = ikCompletion;

    bool operator==(const TCompletionKey&) const = default;
};

// A borrowed list of item keys in the order the popup shows them, all filed in the tree
// that `kind` names.
class CompletionKeyList {
  public:
    class Iterator {
      public:
        Iterator(const std::int64_t* position, TItemKind kind) : position_(position), kind_(kind) {}
        TCompletionKey operator*() const { return {*position_, kind_}; }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return position_ == other.position_; }

      private:
        const std::int64_t* position_;
        TItemKind kind_;
    };

    CompletionKeyList() = default;
    CompletionKeyList(std::span<const std::int64_t> keys, TItemKind kind)
        : keys_(keys), kind_(kind) {}

    std::size_t size() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    TCompletionKey operator[](std::size_t index) const { return {keys_[index], kind_}; }
    Iterator begin() const { return {keys_.data(), kind_}; }
    Iterator end() const { return {keys_.data() + keys_.size(), kind_}; }

  private:
    std::span<const std::int64_t> keys_;
    TItemKind kind_ = ikCompletion;
};

}  // namespace vorlin
