#include "store/pattern_list.h"

#include <algorithm>

#include "text/compare.h"

namespace vorlin {

std::vector<PatternList::Entry>::iterator PatternList::LowerBound(std::u16string_view pattern) {
    return std::lower_bound(entries_.begin(), entries_.end(), pattern,
                            [](const Entry& entry, std::u16string_view text) {
                                return CompareTextIgnoringCase(entry.text, text) < 0;
                            });
}

void PatternList::Add(std::u16string_view pattern) {
    const auto position = LowerBound(pattern);
    if (position != entries_.end() && CompareTextIgnoringCase(position->text, pattern) == 0) {
        return;
    }
    Entry entry{std::u16string(pattern), nullptr};
    try {
        entry.compiled = std::make_unique<RegexPattern>(pattern);
    } catch (const RegexError&) {
        // A broken user pattern must not break typing; the editor reports it when the
        // pattern is entered.
    }
    entries_.insert(position, std::move(entry));
}

void PatternList::Remove(std::u16string_view pattern) {
    const auto position = LowerBound(pattern);
    if (position != entries_.end() && CompareTextIgnoringCase(position->text, pattern) == 0) {
        entries_.erase(position);
    }
}

bool PatternList::Contains(std::u16string_view pattern) const {
    return std::any_of(entries_.begin(), entries_.end(), [pattern](const Entry& entry) {
        return CompareTextIgnoringCase(entry.text, pattern) == 0;
    });
}

}  // namespace vorlin
