#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "store/list_handler.h"

namespace vorlin {

// Every filed item in the order of the item file: the sections in turn, ascending key
// within each.
std::vector<const TItem*> ItemsInFileOrder(const TListHandler& registry);

// An item's status as the listings name it: "active", "blocked", else its number.
std::string StatusName(TItemStatus status);

// A CSV field, quoted when it holds a comma, a quote or a line break (RFC 4180).
std::string CsvField(std::string_view text);

// All items as CSV in UTF-8: a header line, then one line per item in file order, every
// line ending with CR LF.
void WriteItemsAsCsv(std::ostream& out, const TListHandler& registry);

// The same into a file; throws std::runtime_error when the file cannot be written.
void ExportItemsAsCsv(const std::filesystem::path& file, const TListHandler& registry);

}  // namespace vorlin
