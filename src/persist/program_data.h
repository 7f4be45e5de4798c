#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/options.h"
#include "persist/stats.h"
#include "persist/xml_io.h"
#include "platform/ports.h"
#include "store/list_handler.h"

namespace vorlin {

// What loading the data folder found, file by file.
struct DataFolderReport {
    LoadReport items;
    LoadReport apps;
    LoadReport stats;
    LoadReport options;
};

// The data of one data folder as the program holds it while it runs: the options, the
// registry of items and application rules, and the statistics. The files are read in
// start-up order (items, applications, statistics, options) and written in the same order.
//
// A file that could not be read (an error of the file system, not a damaged record: the
// readers take what they can of a damaged file) is not written back: what was loaded of it
// may be only a part, and saving would replace the user's whole file with that part.
class ProgramData {
  public:
    ProgramData(std::filesystem::path folder, DurableFiles& files, const Clock& clock);
    ProgramData(const ProgramData&) = delete;
    ProgramData& operator=(const ProgramData&) = delete;

    // Reads the four files; a file that fails is reported in its LoadReport's `failure` and
    // the others still load. `progress`, when given, hears 75, 80 and 95 (per cent) as the
    // items, the applications and the statistics are in.
    DataFolderReport Load(const std::function<void(int)>& progress = {});
    // Writes the four files, each crash-safely, except those that failed to load. Throws
    // when a file cannot be written; the files before it are written, the others keep
    // their previous version.
    void Save() const { Save(io); }
    // The same through another writer (one that writes in the background, say).
    void Save(const TXMLIO& writer) const;
    // The names of the files Save leaves alone because they failed to load.
    std::vector<std::u16string> FilesNotSaved() const;

    std::filesystem::path FilePath(std::u16string_view name) const;
    const std::filesystem::path& Folder() const { return folder_; }

    TOptions options;
    TListHandler registry;
    TStats stats;
    TXMLIO io;

  private:
    struct DataFile {
        const char16_t* name;
        bool load_failed = false;
    };

    // Runs one reader; an exception becomes the report's failure.
    template <typename Reader>
    LoadReport LoadFile(DataFile& file, Reader&& reader);

    std::filesystem::path folder_;
    DataFile items_file_;
    DataFile apps_file_;
    DataFile stats_file_;
    DataFile options_file_;
};

// A save of the data files made a slice at a time, so that the thread the data lives on is
// never held for long: the item file's records a slice per step (see ItemFileWriter), then
// the other three files, which are small, in one go. Like ProgramData::Save it leaves alone
// the files that failed to load. Dropped before it is done, it writes nothing.
class DataSaveInSlices {
  public:
    DataSaveInSlices(const ProgramData& data, DurableFiles& files, const Clock& clock);

    // Makes up to `records` more item records; once they are all made, writes the files.
    // True once done. Throws when a file cannot be written.
    bool Step(std::size_t records);

  private:
    bool Saved(std::u16string_view name) const;

    const ProgramData& data_;
    TXMLIO writer_;
    std::vector<std::u16string> not_saved_;
    std::optional<ItemFileWriter> items_;
    bool done_ = false;
};

}  // namespace vorlin
