#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persist/options.h"
#include "persist/stats.h"
#include "platform/ports.h"
#include "store/list_handler.h"
#include "text/clock.h"

namespace vorlin {

// What reading one data file found: the records loaded, by kind, and each record dropped
// with its line and the reason.
struct LoadReport {
    struct Drop {
        std::size_t line = 0;
        std::string reason;
    };
    bool file_found = false;
    // Why the file could not be read at all (a file-system error); empty when it was read.
    std::string failure;
    std::map<std::string, int> loaded;
    std::vector<Drop> dropped;
};

class RecordFileWriter;

// The item file written a slice of records at a time, for a save that must not hold the
// thread the registry lives on for long (SaveItemsToFile writes it in one go the same way).
// The registry may change between slices: each slice goes on after the last key the one
// before it reached, so every item is written as it stands when its slice runs and none is
// written twice. The file is put in place only by the last step; a writer dropped before
// that writes nothing.
class ItemFileWriter {
  public:
    ItemFileWriter(DurableFiles& files, const std::filesystem::path& file,
                   const TListHandler& registry);
    ~ItemFileWriter();
    ItemFileWriter(const ItemFileWriter&) = delete;
    ItemFileWriter& operator=(const ItemFileWriter&) = delete;

    // Writes up to `records` more item records; true once the file is complete and in
    // place. Throws when the file cannot be written.
    bool Step(std::size_t records);

  private:
    std::unique_ptr<RecordFileWriter> writer_;
    const TListHandler& registry_;
    std::size_t section_ = 0;
    bool section_open_ = false;
    std::optional<std::int64_t> after_;
    bool done_ = false;
};

// One row of the clean-up dialog's filter, as a filter file stores it.
struct FilterRowSettings {
    std::int32_t tag = 0;
    std::int32_t field = -1;       // index in the field list, -1 for none
    std::int32_t comparison = -1;  // index in the comparison list
    std::int32_t value = -1;       // index in the value list
    std::int32_t number = 1;
    TDateTime date = 0;
    std::u16string text;

    bool operator==(const FilterRowSettings&) const = default;
};

// Reads and writes the data files. Readers never reject a file: a missing file changes
// nothing, a missing or unreadable value takes its default, a record that cannot be built
// is dropped and the rest still loads. Writers put a file in place only when it is complete;
// the item, application and statistics files keep their previous version as ".bak". A file
// that cannot be written raises an error and leaves the previous file as it was.
class TXMLIO {
  public:
    TXMLIO(DurableFiles& files, const Clock& clock) : files_(files), clock_(clock) {}

    LoadReport LoadItemsFromFile(const std::filesystem::path& file, TListHandler& registry) const;
    void SaveItemsToFile(const std::filesystem::path& file, const TListHandler& registry) const;

    LoadReport LoadAppsFromFile(const std::filesystem::path& file, TListHandler& registry) const;
    void SaveAppsToFile(const std::filesystem::path& file, const TListHandler& registry) const;

    LoadReport LoadStatsFromFile(const std::filesystem::path& file, TStats& stats) const;
    void SaveStatsToFile(const std::filesystem::path& file, const TStats& stats) const;

    // The caller applies the window geometry and the sounds when the file was found.
    LoadReport LoadOptionsFromFile(const std::filesystem::path& file, TOptions& options) const;
    void SaveOptionsToFile(const std::filesystem::path& file, const TOptions& options) const;

    std::vector<FilterRowSettings> LoadFiltersFromFile(const std::filesystem::path& file,
                                                       char16_t decimal_separator = u'.') const;
    void SaveFiltersToFile(const std::filesystem::path& file,
                           const std::vector<FilterRowSettings>& rows,
                           char16_t decimal_separator = u'.') const;

  private:
    DurableFiles& files_;
    const Clock& clock_;
};

}  // namespace vorlin
