#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "persist/value_readers.h"
#include "persist/xml_scanner.h"
#include "store/item.h"

namespace vorlin {

// An item built from an "item" record, or why the record is dropped.
struct ItemRecord {
    std::unique_ptr<TItem> item;
    std::string drop_reason;  // empty when `item` is set
};

// Reads the nineteen attributes of an item record; `now` stands in for a time stamp that
// does not convert. The key is taken as stored, never recomputed.
ItemRecord ReadItemRecord(const XmlElement& element, FileEncoding encoding, TDateTime now);

}  // namespace vorlin
