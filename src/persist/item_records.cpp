/*
 * Builds one item from an "item" element. CollectAttributes sorts the element's attributes into
 * the slots of the attribute enum in one pass, and ReadItemRecord turns each slot into a field:
 * numbers get bounds and a fallback, texts get escape decoding, and a bad time stamp gets the
 * caller's time. A record without a name is dropped with a reason rather than built.
 */
#include "persist/item_records.h"

#include <array>
#include <limits>
#include <optional>

#include "store/trigger_set.h"
#include "text/escaping.h"
#include "text/number_text.h"

namespace vorlin {

namespace {

// Each value indexes kAttributeNames, so the two lists must keep the same order; the last value is
// the slot count.
enum ItemAttribute {
    kKey,
    kCursorPos,
    kName,
    kMnemonic,
    kFolder,
    kFuzzyKey,
    kKind,
    kTrigger,
    kCaseSensitive,
    kEraseInput,
    kIconIndex,
    kRegEx,
    kReplacement,
    kCompletion,
    kRun,
    kRunParameters,
    kStatus,
    kTimeStamp,
    kUsage,
    kItemAttributeCount,
};

constexpr std::array<std::string_view, kItemAttributeCount> kAttributeNames = {
    "key",     "cursorpos",     "name",       "mnemonic",  "folder", "fuzzykey",    "kind",
    "trigger", "casesensitive", "eraseinput", "iconindex", "regex",  "replacement", "completion",
    "run",     "runparameters", "status",     "timestamp", "usage"};

// The raw value of each attribute, the first of duplicates; found in one pass over the
// record, since items are read by the hundred thousand.
std::array<std::optional<std::string_view>, kItemAttributeCount> CollectAttributes(
    const XmlElement& element) {
    std::array<std::optional<std::string_view>, kItemAttributeCount> values;
    for (std::size_t position = 0; position < element.attributes.size(); ++position) {
        const XmlAttribute& attribute = element.attributes[position];
        // Files we write list the attributes in order: try the expected one first.
        std::size_t index = position;
        // Example: when "name" is the third attribute, position 2 already matches and no search
        // runs. Out of place, it costs a scan of the nineteen names. An unknown name ends at
        // kItemAttributeCount and is ignored.
        if (index >= kItemAttributeCount || kAttributeNames[index] != attribute.name) {
            index = 0;
            while (index < kItemAttributeCount && kAttributeNames[index] != attribute.name) {
                ++index;
            }
        }
        if (index < kItemAttributeCount && !values[index]) {
            values[index] = attribute.value;
        }
    }
    return values;
}

std::int64_t Key(std::optional<std::string_view> raw) {
    // A missing or unparsable key reads as 0.
    return ParseInt64(raw.value_or(std::string_view())).value_or(0);
}

std::u16string Escaped(std::optional<std::string_view> raw, FileEncoding encoding) {
    // Missing and empty values both give empty text without any decoding.
    if (!raw || raw->empty()) {
        return {};
    }
    return XMLToString(DecodeAttribute(*raw, encoding));
}

}  // namespace

ItemRecord ReadItemRecord(const XmlElement& element, FileEncoding encoding, TDateTime now) {
    const auto values = CollectAttributes(element);
    ItemRecord record;
    std::u16string name = Escaped(values[kName], encoding);
    // The name is read first, so a nameless record returns before any item is allocated.
    if (name.empty()) {
        record.drop_reason = "the name is missing or empty";
        return record;
    }
    auto item = std::make_unique<TItem>(now);
    item->pName = std::move(name);
    item->pKey = Key(values[kKey]);
    // Each number has its own bounds and fallback: the cursor position defaults to -1, the kind
    // and status to 0, the icon index to 6, and the usage count to 1, which is also its lower
    // bound.
    item->pCursorPos =
        AttributeNumber(values[kCursorPos], -1, std::numeric_limits<std::int32_t>::max(), -1);
    item->pMnemonic = Escaped(values[kMnemonic], encoding);
    // Folder, run and run parameters go through AttributeText and XMLToAsIs, not the Escaped path
    // the other texts take.
    item->pFolder = XMLToAsIs(AttributeText(values[kFolder], encoding));
    item->pFuzzyKey = Key(values[kFuzzyKey]);
    item->pKind = static_cast<TItemKind>(AttributeNumber(values[kKind], 0, 99, 0));
    item->pTrigger = TextToCharSet(AttributeText(values[kTrigger], encoding));
    item->pCaseSensitive = AttributeFlag(values[kCaseSensitive]);
    item->pEraseInput = AttributeFlag(values[kEraseInput]);
    item->pIconIndex =
        AttributeNumber(values[kIconIndex], 0, std::numeric_limits<std::int32_t>::max(), 6);
    item->pRegEx = AttributeFlag(values[kRegEx]);
    item->pReplacement = Escaped(values[kReplacement], encoding);
    item->pCompletion = Escaped(values[kCompletion], encoding);
    item->pRun = XMLToAsIs(AttributeText(values[kRun], encoding));
    item->pRunParameters = XMLToAsIs(AttributeText(values[kRunParameters], encoding));
    item->pStatus = static_cast<TItemStatus>(AttributeNumber(values[kStatus], 0, 5, 0));
    // A time stamp that does not parse takes `now`, the same value passed to the TItem
    // constructor.
    item->pTimeStamp = ParseDateTime(AttributeText(values[kTimeStamp], encoding)).value_or(now);
    item->pCount = AttributeNumber(values[kUsage], 1, std::numeric_limits<std::int32_t>::max(), 1);
    record.item = std::move(item);
    return record;
}

}  // namespace vorlin
