/*
 * Keeps the patterns sorted by case-insensitive comparison, so Locate finds by binary search both
 * a listed pattern and the place to insert one, and Add and Remove share it. Each pattern is
 * compiled once on Add; one that fails to compile stays listed with no compiled form.
 */
#include "store/pattern_list.h"

#include <algorithm>

#include "text/compare.h"

namespace vorlin {

std::pair<std::size_t, bool> PatternList::Locate(std::u16string_view pattern) const {
    const auto position = std::lower_bound(entries_.begin(), entries_.end(), pattern,
                                           [](const Entry& entry, std::u16string_view text) {
                                               return CompareTextIgnoringCase(entry.text, text) < 0;
                                           });
    // Example: with "abc" listed, Locate("ABC") reports it as listed, so Add ignores it and Remove
    // erases it.
    const bool listed =
        position != entries_.end() && CompareTextIgnoringCase(position->text, pattern) == 0;
    return {static_cast<std::size_t>(position - entries_.begin()), listed};
}

void PatternList::Add(std::u16string_view pattern) {
    const auto [index, listed] = Locate(pattern);
    if (listed) {
        return;
    }
    Entry entry{std::u16string(pattern), nullptr};
    try {
        entry.compiled = std::make_unique<RegexPattern>(pattern);
    } catch (const RegexError&) {
        // A broken user pattern must not break typing; the editor reports it when the
        // pattern is entered.
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
}

void PatternList::Remove(std::u16string_view pattern) {
    const auto [index, listed] = Locate(pattern);
    if (listed) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

}  // namespace vorlin
