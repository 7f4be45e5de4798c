#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

#include "platform/ports.h"

namespace vorlin {

// Keeps a data file's backup the version it had before this run. The first save of a file
// turns the old file into its backup as usual; later saves in the same run (the program
// saves soon after every edit) leave that backup alone, so it still holds the data as the
// program found it rather than the state of a few seconds ago.
class FirstSaveBackupFiles final : public DurableFiles {
  public:
    explicit FirstSaveBackupFiles(DurableFiles& files) : files_(files) {}

    // May be called from more than one thread.
    std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path& target,
        const std::optional<std::filesystem::path>& backup) override;

  private:
    DurableFiles& files_;
    std::mutex mutex_;
    std::set<std::filesystem::path> backed_up_;
};

}  // namespace vorlin
