#pragma once

#include <string>
#include <vector>

#include "persist/xml_io.h"
#include "store/item.h"
#include "store/list_handler.h"

namespace vorlin {

// The clean-up window's filter rows: which comparisons and values each field offers, which
// items a row matches, and what the result list says. A row is the FilterRowSettings a
// filter file stores: the positions chosen in its three lists (-1 for none), its number,
// date and text.

// The field list, in its order.
enum FilterField : int {
    ffName,
    ffMnemonic,
    ffAction,
    ffStatus,
    ffLastUsed,
    ffUsageCount,
    ffLength,
    ffType,
};
inline constexpr int kFilterFieldCount = ffType + 1;

// Which of the row's four value controls a field uses; the others are hidden.
enum class FilterValueControl { None, List, Number, Date, Text };

std::vector<std::u16string> FilterFieldNames();
// The comparison list and the value list of a field; empty for no field.
std::vector<std::u16string> FilterComparisons(int field);
std::vector<std::u16string> FilterValues(int field);
FilterValueControl FilterValueControlOf(int field);

// The row as it stands after its field was chosen: the lists are refilled and have no
// selection. Number, date and text keep their values.
FilterRowSettings WithField(FilterRowSettings row, int field);

// Whether the item satisfies the row. A row without a field, or without the comparison or
// value it needs, matches nothing; "Last Used" without a comparison acts as "after", and
// "Type" without a comparison as "is" and without a value as "Phrase". Texts are compared
// with A to Z lower-cased on both sides.
bool FilterMatches(const FilterRowSettings& row, const TItem& item);

enum class FilterCombination { MatchAny, MatchAll };

// With MatchAny an item is taken when any row matches it, with MatchAll when every row
// does. With no rows MatchAny takes nothing and MatchAll everything.
bool FiltersMatch(const std::vector<FilterRowSettings>& rows, FilterCombination combination,
                  const TItem& item);

// The registry's items the clean-up looks at, in its order: replacements and fast
// replaces, completions, runs, then calculator and find items, each group by ascending key.
std::vector<TItem*> CleanUpCandidates(const TListHandler& registry);

// The items the rows take, in that order.
std::vector<TItem*> ApplyFilters(const TListHandler& registry,
                                 const std::vector<FilterRowSettings>& rows,
                                 FilterCombination combination);

// A result entry's text, by the item's kind: "brb (brb) is a Replacement".
std::u16string CleanUpEntryText(const TItem& item);
// "%d items found (%d selected / %d unselected)".
std::u16string CleanUpCountText(int entries, int checked);
// The question before deleting the checked entries' items.
std::u16string CleanUpQuestion(int checked);

inline constexpr char16_t kLoadFilterQuestion[] =
    u"This will replace the existing filter(s) you are using.\r\n\r\nIs this ok?";

}  // namespace vorlin
