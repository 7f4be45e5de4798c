// Learning, the completion index and the find search of the registry.
#include <algorithm>

#include "store/keys.h"
#include "store/list_handler.h"
#include "store/phonetic.h"
#include "text/ascii.h"
#include "text/words.h"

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

}  // namespace

// The keys a completion is indexed under in the search index: the word parts of
// `CompletionMinimumTyping` to 10 characters (and shorter than the whole name) starting at
// the first character, or for a phrase at each of the first six characters, and then its
// initials when there are more than two. `phonetic_keys`, when given, receives the
// PhoneticKey of each word part, the keys of the fuzzy index.
void TListHandler::CollectSearchKeys(const TItem& item, std::vector<std::int64_t>& search_keys,
                                     std::vector<std::int64_t>* phonetic_keys) const {
    search_keys.clear();
    if (phonetic_keys != nullptr) {
        phonetic_keys->clear();
    }
    const std::u16string_view name = item.pName;
    const int length = static_cast<int>(name.size());
    const int longest = std::min(kLongestIndexedPart, length - 1);
    const int starts = HasBlank(TrimControlAndBlanks(name)) ? kPhraseStartPositions : 1;
    for (int start = 1; start <= starts; ++start) {
        for (int part_length = options_.CompletionMinimumTyping; part_length <= longest;
             ++part_length) {
            const std::u16string_view part =
                start > length || part_length <= 0
                    ? std::u16string_view()
                    : name.substr(static_cast<std::size_t>(start - 1),
                                  static_cast<std::size_t>(part_length));
            search_keys.push_back(TextKey(part));
            if (phonetic_keys != nullptr) {
                phonetic_keys->push_back(PhoneticKey(part));
            }
        }
    }
    const std::u16string initials = Initials(name);
    if (initials.size() > 2) {
        search_keys.push_back(TextKey(initials));
    }
}

void TListHandler::IndexCompletion(const TItem& item) {
    if (item.pName.empty()) {
        return;
    }
    // A completion's entries are appended together, so a repeat from this indexing stands
    // last in its list; an older entry can only be left over from a completion that was
    // taken out, and only then must the whole list be searched.
    const bool may_be_listed = unindexed_keys_.contains(item.pKey);
    CollectSearchKeys(item, part_keys_scratch_, &phonetic_keys_scratch_);
    search_index_.AppendAll(part_keys_scratch_, item.pKey, may_be_listed);
    fuzzy_index_.AppendAll(phonetic_keys_scratch_, item.pKey, may_be_listed);
}

void TListHandler::UnindexCompletion(const TItem& item) {
    unindexed_keys_.insert(item.pKey);
    CollectSearchKeys(item, part_keys_scratch_, nullptr);
    for (const std::int64_t search_key : part_keys_scratch_) {
        search_index_.Remove(search_key, item.pKey);
    }
}

void TListHandler::CheckOneCandidate(std::int64_t key) {
    const TItem* candidate = candidate_tree_.Search(key);
    if (candidate == nullptr || candidate->pCount <= 2) {
        return;
    }
    std::unique_ptr<TItem> promoted = candidate_tree_.Take(key);
    if (promoted == nullptr) {
        return;  // never: Search found it, but the compiler cannot tell
    }
    promoted->pKind = ikCompletion;
    promoted->pFolder = kLearntFolder;
    // A completion already filed under the key counts the sighting instead.
    const TItem* offered = promoted.get();
    TItem* filed = completion_tree_.FileCounting(std::move(promoted));
    if (filed == offered) {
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

std::vector<std::int64_t> TListHandler::SearchTheLot(std::u16string_view text) const {
    std::vector<std::int64_t> keys;
    if (text.empty()) {
        return keys;
    }
    const auto contains = [text](std::u16string_view field) {
        return FindAsciiLowered(field, text) != std::u16string_view::npos;
    };
    replacement_tree_.Tree().ForEach([&keys, &contains](const TItem& item) {
        if (contains(item.pName) || contains(item.pMnemonic) || contains(item.pReplacement)) {
            keys.push_back(item.pKey);
        }
    });
    return keys;
}

}  // namespace vorlin
