#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace vorlin {

// What persistence needs from the operating system, implemented once per platform.

// A file being written beside its final place. Nothing is visible under the final name
// until Commit; destroying an uncommitted writer removes the temporary file.
class DurableFileWriter {
  public:
    virtual ~DurableFileWriter() = default;
    // Throws std::filesystem::filesystem_error (or std::system_error) when writing fails.
    virtual void Write(std::string_view bytes) = 0;
    // Flushes the new file to disk and puts it in place. When a backup name was given, the
    // previous file (if any) becomes the backup. At no instant is the target missing or
    // partly written; on failure the previous file is left as it was.
    virtual void Commit() = 0;
};

class DurableFiles {
  public:
    virtual ~DurableFiles() = default;
    virtual std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path& target,
        const std::optional<std::filesystem::path>& backup) = 0;
};

// Where a user's data lives when no folder is given on the command line: the local
// application-data folder on Windows, the XDG data folder elsewhere, plus "Vorlin".
class DataFolderLocator {
  public:
    virtual ~DataFolderLocator() = default;
    virtual std::filesystem::path DefaultDataFolder() const = 0;
};

// Starting with the user's session: the "Vorlin" value of the current user's Run key on
// Windows, an autostart desktop entry on Linux.
class StartupRegistration {
  public:
    virtual ~StartupRegistration() = default;
    // Registers `program` or removes the registration (no error when there is none).
    // Throws std::runtime_error when the setting cannot be written.
    virtual void SetRunAtStartup(bool enable, const std::filesystem::path& program) = 0;
    virtual bool IsRegistered() const = 0;
};

}  // namespace vorlin
