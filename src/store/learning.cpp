// Learning, the completion index and the find search of the registry.
#include <algorithm>

#include "store/keys.h"
#include "store/list_handler.h"
#include "store/phonetic.h"
#include "text/ascii.h"

namespace vorlin {

namespace {

constexpr int kLongestIndexedPart = 10;
constexpr int kPhraseStartPositions = 6;
constexpr std::u16string_view kLearntFolder = u"AutoCompletions";

std::u16string_view TrimControlAndBlanks(std::u16string_view text) {
    while (!text.empty() && text.front() <= u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() <= u' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The first character followed by every later capital: "GetWordsOfInterest" gives GWOI.
std::u16string Initials(std::u16string_view name) {
    std::u16string initials;
    if (name.empty()) {
        return initials;
    }
    initials.push_back(name.front());
    for (std::size_t index = 1; index < name.size(); ++index) {
        if (IsAsciiUpper(name[index])) {
            initials.push_back(name[index]);
        }
    }
    return initials;
}

bool ContainsText(std::u16string_view haystack, std::u16string_view needle) {
    return !needle.empty() && haystack.find(needle) != std::u16string_view::npos;
}

}  // namespace

// Calls visit(part) for every word part a completion is indexed under: the parts of
// `CompletionMinimumTyping` to 10 characters (and shorter than the whole name) starting
// at the first character, or for a phrase at each of the first six characters.
template <typename Visit>
void TListHandler::ForEachIndexPart(const TItem& item, Visit&& visit) const {
    const std::u16string_view name = item.pName;
    const int length = static_cast<int>(name.size());
    const int longest = std::min(kLongestIndexedPart, length - 1);
    const int starts = TrimControlAndBlanks(name).find(u' ') != std::u16string_view::npos
                           ? kPhraseStartPositions
                           : 1;
    for (int start = 1; start <= starts; ++start) {
        for (int part_length = options_.CompletionMinimumTyping; part_length <= longest;
             ++part_length) {
            if (start > length || part_length <= 0) {
                visit(std::u16string_view());
            } else {
                visit(name.substr(static_cast<std::size_t>(start - 1),
                                  static_cast<std::size_t>(part_length)));
            }
        }
    }
}

TSearchTreeItem& TListHandler::IndexNode(OwningTree<TSearchTreeItem>& tree, std::int64_t key) {
    if (TSearchTreeItem* node = tree.Search(key)) {
        return *node;
    }
    return *tree.File(std::make_unique<TSearchTreeItem>(key));
}

void TListHandler::AppendIndexEntry(TSearchTreeItem& node, std::int64_t completion_key) {
    std::vector<TCompletionKey>& list = node.KeyList;
    // Entries of one completion are appended together, so a repeat from this indexing
    // stands last; an older entry can only be left over from a completion taken out.
    const bool present =
        (!list.empty() && list.back().Key == completion_key) ||
        (unindexed_keys_.contains(completion_key) &&
         std::any_of(list.begin(), list.end(), [completion_key](const TCompletionKey& entry) {
             return entry.Key == completion_key;
         }));
    if (!present) {
        list.push_back(TCompletionKey{completion_key, ikCompletion});
    }
}

void TListHandler::IndexCompletion(const TItem& item) {
    if (item.pName.empty()) {
        return;
    }
    ForEachIndexPart(item, [this, &item](std::u16string_view part) {
        AppendIndexEntry(IndexNode(search_tree_, TextKey(part)), item.pKey);
        AppendIndexEntry(IndexNode(fuzzy_tree_, PhoneticKey(part)), item.pKey);
    });
    const std::u16string initials = Initials(item.pName);
    if (initials.size() > 2) {
        AppendIndexEntry(IndexNode(search_tree_, TextKey(initials)), item.pKey);
    }
}

void TListHandler::UnindexCompletion(const TItem& item) {
    unindexed_keys_.insert(item.pKey);
    const auto remove_from = [this, &item](std::int64_t index_key) {
        if (TSearchTreeItem* node = search_tree_.Search(index_key)) {
            std::erase_if(node->KeyList,
                          [&item](const TCompletionKey& entry) { return entry.Key == item.pKey; });
        }
    };
    ForEachIndexPart(item,
                     [&remove_from](std::u16string_view part) { remove_from(TextKey(part)); });
    remove_from(TextKey(Initials(item.pName)));
}

void TListHandler::CheckOneCandidate(std::int64_t key) {
    const TItem* candidate = candidate_tree_.Search(key);
    if (candidate == nullptr || candidate->pCount <= 2) {
        return;
    }
    ++generation_;
    std::unique_ptr<TItem> promoted = candidate_tree_.Take(key);
    promoted->pKind = ikCompletion;
    promoted->pFolder = kLearntFolder;
    const bool already_completion = completion_tree_.Search(key) != nullptr;
    TItem* filed = completion_tree_.FileCounting(std::move(promoted));
    if (!already_completion) {
        IndexCompletion(*filed);
    }
}

TItem* TListHandler::UpdateCompletionUsage(std::int64_t key) {
    TItem* completion = completion_tree_.Search(key);
    if (completion != nullptr) {
        ++completion->pCount;
        completion->pTimeStamp = clock_.Now();
    }
    return completion;
}

std::unique_ptr<TSearchTreeItem> TListHandler::SearchTheLot(std::u16string_view text) const {
    auto result = std::make_unique<TSearchTreeItem>(0);
    replacement_tree_.Tree().ForEach([&result, text](const TItem& item) {
        if (ContainsText(AsciiLowerCase(item.pName), text) ||
            ContainsText(AsciiLowerCase(item.pMnemonic), text) ||
            ContainsText(AsciiLowerCase(item.pReplacement), text)) {
            result->KeyList.push_back(TCompletionKey{item.pKey, ikReplacement});
        }
    });
    return result;
}

}  // namespace vorlin
