#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "persist/program_data.h"
#include "platform/ports.h"
#include "text/clock.h"

namespace vorlin::cli {

// Throws when one of the files could not be read at all.
void ThrowOnUnreadableFile(const DataFolderReport& report);

// The data of one data folder for a command: the platform's data folder unless one is
// given, loaded and saved as the program does it.
class DataSession {
  public:
    explicit DataSession(const std::optional<std::filesystem::path>& data_folder);

    // Loads the four files; a file that cannot be read at all is an error, so that a
    // command never saves over a file it did not read.
    void Load() { ThrowOnUnreadableFile(data.Load()); }
    // Loads what can be loaded and reports every file, for the check command.
    DataFolderReport LoadAndReport() { return data.Load(); }
    // Writes the four data files, each crash-safely.
    void Save() const { data.Save(); }

    std::filesystem::path FilePath(std::u16string_view name) const { return data.FilePath(name); }
    const std::filesystem::path& Folder() const { return data.Folder(); }

    SystemClock clock;
    std::unique_ptr<DurableFiles> files;
    ProgramData data;
    TOptions& options = data.options;
    TListHandler& registry = data.registry;
    TStats& stats = data.stats;
    TXMLIO& io = data.io;
};

}  // namespace vorlin::cli
