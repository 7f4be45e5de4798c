#pragma once

#include "platform/ports.h"

namespace vorlin {

// Writes a temporary file in the target's folder, flushes it to disk with fsync, hard-links
// the old file to the backup name and renames the new file over the old one, then flushes
// the folder, so that the target always names a complete file.
class PosixDurableFiles final : public DurableFiles {
  public:
    std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path& target,
        const std::optional<std::filesystem::path>& backup) override;
};

}  // namespace vorlin
