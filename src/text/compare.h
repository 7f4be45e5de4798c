#pragma once

#include <string_view>

namespace vorlin {

// The comparison of the sorted name lists (patterns, program paths, harvested words):
// letter case is ignored for the Latin, Greek and Cyrillic alphabets, everything else
// compares by code unit. Negative, zero or positive like strcmp.
int CompareTextIgnoringCase(std::u16string_view left, std::u16string_view right);

// The case-folded form of one code unit under that comparison.
char16_t FoldCase(char16_t unit);

}  // namespace vorlin
