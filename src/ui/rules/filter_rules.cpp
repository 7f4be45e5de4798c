/*
 * Tests items against the Clean Up dialog's filter rows and produces the dialog's lists and
 * messages. Each row names a field, a comparison and a value, and these are list indices in the
 * order FilterComparisons and FilterValues return. FilterMatches interprets a row against one
 * item, and FiltersMatch combines rows with any-or-all. ApplyFilters runs that over the
 * replacement, completion, run and special lists, gathered by CleanUpCandidates. WithField must be
 * used when the field changes, because comparison and value indices mean different entries for
 * each field.
 */
#include "ui/rules/filter_rules.h"

#include "text/ascii.h"
#include "text/words.h"
#include "ui/rules/text_format.h"

namespace vorlin {

namespace {

// The kinds behind the "Action" values, in the value list's order.
constexpr TItemKind kActionKinds[] = {ikReplacement, ikCompletion, ikRun,
                                      ikCalculator,  ikFind,       ikFastReplace};

// Ordered as FilterValues lists the Status values, "Active" then "Blocked".
constexpr TItemStatus kStatuses[] = {isActive, isBlocked};

bool IsOneOf(int value, int count) {
    return value >= 0 && value < count;
}

// Both sides are lowercased in ASCII only, so the test ignores case only for ASCII letters.
// Comparison indices follow FilterComparisons: is, is not, contains, does not contain. An empty
// box is contained in every field.
bool CompareText(std::u16string_view field_text, std::u16string_view box_text, int comparison) {
    const std::u16string field = AsciiLowerCase(field_text);
    const std::u16string box = AsciiLowerCase(box_text);
    switch (comparison) {
        case 0:
            return field == box;
        case 1:
            return field != box;
        case 2:
            return field.find(box) != std::u16string::npos;
        case 3:
            return field.find(box) == std::u16string::npos;
        default:
            return false;
    }
}

// Indices follow FilterComparisons for numbers: equals, less than, greater than.
bool CompareNumber(std::int64_t value, std::int64_t box, int comparison) {
    switch (comparison) {
        case 0:
            return value == box;
        case 1:
            return value < box;
        case 2:
            return value > box;
        default:
            return false;
    }
}

}  // namespace

std::vector<std::u16string> FilterFieldNames() {
    return {u"Name",      u"Mnemonic",    u"Action", u"Status",
            u"Last Used", u"Usage Count", u"Length", u"Type"};
}

std::vector<std::u16string> FilterComparisons(int field) {
    switch (field) {
        case ffName:
        case ffMnemonic:
            return {u"is", u"is not", u"contains", u"does not contain"};
        case ffAction:
        case ffStatus:
        case ffType:
            return {u"is", u"is not"};
        case ffLastUsed:
            return {u"before", u"after"};
        case ffUsageCount:
        case ffLength:
            return {u"equals", u"less than", u"greater than"};
        default:
            return {};
    }
}

std::vector<std::u16string> FilterValues(int field) {
    switch (field) {
        case ffAction:
            return {u"Replace typing",
                    u"Auto-Complete",
                    u"Run a program / Go to a folder or URL",
                    u"Expression Calculator",
                    u"Find",
                    u"Fast Replacement"};
        case ffStatus:
            return {u"Active", u"Blocked"};
        case ffType:
            return {u"Word", u"Phrase"};
        default:
            return {};
    }
}

FilterValueControl FilterValueControlOf(int field) {
    switch (field) {
        case ffName:
        case ffMnemonic:
            return FilterValueControl::Text;
        case ffAction:
        case ffStatus:
        case ffType:
            return FilterValueControl::List;
        case ffLastUsed:
            return FilterValueControl::Date;
        case ffUsageCount:
        case ffLength:
            return FilterValueControl::Number;
        default:
            return FilterValueControl::None;
    }
}

FilterRowSettings WithField(FilterRowSettings row, int field) {
    // The old comparison and value are cleared, since their indices would point into another
    // field's lists; a field out of range becomes -1.
    row.field = IsOneOf(field, kFilterFieldCount) ? field : -1;
    row.comparison = -1;
    row.value = -1;
    return row;
}

bool FilterMatches(const FilterRowSettings& row, const TItem& item) {
    switch (row.field) {
        case ffName:
            return CompareText(item.pName, row.text, row.comparison);
        case ffMnemonic:
            return CompareText(item.pMnemonic, row.text, row.comparison);
        case ffAction:
            // Only "is" (0) and "is not" (1) are accepted, and any other comparison or value makes
            // the row fail.
            if (!IsOneOf(row.value, static_cast<int>(std::size(kActionKinds))) ||
                !IsOneOf(row.comparison, 2)) {
                return false;
            }
            return (item.pKind == kActionKinds[row.value]) == (row.comparison == 0);
        case ffStatus:
            if (!IsOneOf(row.value, static_cast<int>(std::size(kStatuses))) ||
                !IsOneOf(row.comparison, 2)) {
                return false;
            }
            return (item.pStatus == kStatuses[row.value]) == (row.comparison == 0);
        case ffLastUsed:
            // Comparison 0 is "before", and any other value is taken as "after". Both use
            // inclusive bounds, so a timestamp equal to the date matches either.
            return row.comparison == 0 ? item.pTimeStamp <= row.date : item.pTimeStamp >= row.date;
        case ffUsageCount:
            return CompareNumber(item.pCount, row.number, row.comparison);
        case ffLength:
            // The length is in UTF-16 code units, so a surrogate pair counts as two.
            return CompareNumber(static_cast<std::int64_t>(item.pName.view().size()), row.number,
                                 row.comparison);
        case ffType: {
            // A name with a blank is a phrase. Value 0 is "Word", and comparison 1 ("is not")
            // inverts the test. For "good day" with value 1 and comparison 0, both sides are true,
            // so the row matches.
            const bool phrase = HasBlank(item.pName);
            const bool wants_phrase = row.value != 0;
            return (phrase == wants_phrase) == (row.comparison != 1);
        }
        default:
            return false;
    }
}

bool FiltersMatch(const std::vector<FilterRowSettings>& rows, FilterCombination combination,
                  const TItem& item) {
    // With no rows, match-any gives false, while the all-rows branch below gives true.
    if (combination == FilterCombination::MatchAny) {
        for (const FilterRowSettings& row : rows) {
            if (FilterMatches(row, item)) {
                return true;
            }
        }
        return false;
    }
    for (const FilterRowSettings& row : rows) {
        if (!FilterMatches(row, item)) {
            return false;
        }
    }
    return true;
}

std::vector<TItem*> CleanUpCandidates(const TListHandler& registry) {
    std::vector<TItem*> items;
    // The four lists are appended into one vector in this order, which is also the order
    // ApplyFilters keeps.
    registry.GetReplacementList(items);
    registry.GetCompletionList(items);
    registry.GetRunList(items);
    registry.GetSpecialList(items);
    return items;
}

std::vector<TItem*> ApplyFilters(const TListHandler& registry,
                                 const std::vector<FilterRowSettings>& rows,
                                 FilterCombination combination) {
    std::vector<TItem*> taken;
    for (TItem* item : CleanUpCandidates(registry)) {
        if (FiltersMatch(rows, combination, *item)) {
            taken.push_back(item);
        }
    }
    return taken;
}

std::u16string CleanUpEntryText(const TItem& item) {
    const std::u16string name = item.pName.str();
    const std::u16string mnemonic = item.pMnemonic.str();
    switch (item.pKind) {
        case ikReplacement:
            return FormatText(u"%s (%s) is a Replacement", {name, mnemonic});
        case ikCompletion:
            // A completion's line shows no mnemonic.
            return FormatText(u"%s is a Completion", {name});
        case ikRun:
            return FormatText(u"%s (%s) is a Run/Goto", {name, mnemonic});
        case ikCalculator:
            return FormatText(u"%s (%s) is a Calculator", {name, mnemonic});
        case ikFind:
            return FormatText(u"%s (%s) is a Select", {name, mnemonic});
        case ikFastReplace:
            return FormatText(u"%s (%s) is a Fast Replacement", {name, mnemonic});
        default:
            return name;
    }
}

std::u16string CleanUpCountText(int entries, int checked) {
    // With 10 entries and 3 checked this reads "10 items found (3 selected / 7 unselected)".
    return FormatText(u"%d items found (%d selected / %d unselected)",
                      {NumberText(entries), NumberText(checked), NumberText(entries - checked)});
}

std::u16string CleanUpQuestion(int checked) {
    // The two CR LF pairs leave a blank line before the question.
    return FormatText(u"You are about to delete %d items!\r\n\r\nIs this ok?",
                      {NumberText(checked)});
}

}  // namespace vorlin
