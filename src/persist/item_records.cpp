#include "persist/item_records.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "store/trigger_set.h"
#include "text/escaping.h"
#include "text/number_text.h"

namespace vorlin {

namespace {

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

std::int32_t Number(std::optional<std::string_view> raw, std::int32_t minimum, std::int32_t maximum,
                    std::int32_t default_value) {
    const auto value = ParseInt32(raw.value_or(std::string_view()));
    return value ? std::clamp(*value, minimum, maximum) : default_value;
}

std::int64_t Key(std::optional<std::string_view> raw) {
    return ParseInt64(raw.value_or(std::string_view())).value_or(0);
}

bool Flag(std::optional<std::string_view> raw) {
    return raw && !raw->empty() && (raw->front() == 't' || raw->front() == 'T');
}

std::u16string Text(std::optional<std::string_view> raw, FileEncoding encoding) {
    return raw ? DecodeAttribute(*raw, encoding) : std::u16string();
}

std::u16string Escaped(std::optional<std::string_view> raw, FileEncoding encoding) {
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
    if (name.empty()) {
        record.drop_reason = "the name is missing or empty";
        return record;
    }
    auto item = std::make_unique<TItem>(now);
    item->pName = std::move(name);
    item->pKey = Key(values[kKey]);
    item->pCursorPos = Number(values[kCursorPos], -1, std::numeric_limits<std::int32_t>::max(), -1);
    item->pMnemonic = Escaped(values[kMnemonic], encoding);
    item->pFolder = XMLToAsIs(Text(values[kFolder], encoding));
    item->pFuzzyKey = Key(values[kFuzzyKey]);
    item->pKind = static_cast<TItemKind>(Number(values[kKind], 0, 99, 0));
    item->pTrigger = TextToCharSet(Text(values[kTrigger], encoding));
    item->pCaseSensitive = Flag(values[kCaseSensitive]);
    item->pEraseInput = Flag(values[kEraseInput]);
    item->pIconIndex = Number(values[kIconIndex], 0, std::numeric_limits<std::int32_t>::max(), 6);
    item->pRegEx = Flag(values[kRegEx]);
    item->pReplacement = Escaped(values[kReplacement], encoding);
    item->pCompletion = Escaped(values[kCompletion], encoding);
    item->pRun = XMLToAsIs(Text(values[kRun], encoding));
    item->pRunParameters = XMLToAsIs(Text(values[kRunParameters], encoding));
    item->pStatus = static_cast<TItemStatus>(Number(values[kStatus], 0, 5, 0));
    item->pTimeStamp = ParseDateTime(Text(values[kTimeStamp], encoding)).value_or(now);
    item->pCount = Number(values[kUsage], 1, std::numeric_limits<std::int32_t>::max(), 1);
    record.item = std::move(item);
    return record;
}

}  // namespace vorlin
