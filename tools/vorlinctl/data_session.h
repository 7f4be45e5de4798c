#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "persist/xml_io.h"
#include "platform/ports.h"
#include "text/clock.h"

namespace vorlin::cli {

// The data of one data folder, loaded the way the program loads it at start-up (items,
// applications, statistics, then options) and saved the way it saves at shutdown.
class DataSession {
  public:
    explicit DataSession(const std::optional<std::filesystem::path>& data_folder);

    void Load();
    // Writes the four data files, each crash-safely.
    void Save();

    std::filesystem::path FilePath(std::u16string_view name) const;
    const std::filesystem::path& Folder() const { return folder_; }

    SystemClock clock;
    std::unique_ptr<DurableFiles> files;
    TOptions options;
    TListHandler registry{options, clock};
    TStats stats{clock};
    TXMLIO io;
    LoadReport items_report;
    LoadReport apps_report;
    LoadReport stats_report;
    LoadReport options_report;

  private:
    std::filesystem::path folder_;
};

}  // namespace vorlin::cli
