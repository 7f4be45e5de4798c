#pragma once

#include "platform/ports.h"

namespace vorlin {

// Writes a temporary file beside the target, flushes it to disk, then swaps it in with
// ReplaceFileW, which makes the old file the backup; a first save moves the file in place.
class Win32DurableFiles final : public DurableFiles {
  public:
    std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path& target,
        const std::optional<std::filesystem::path>& backup) override;
};

// The current user's local application-data folder (SHGetFolderPathW, CSIDL_LOCAL_APPDATA)
// plus "Vorlin"; "\Vorlin" on the current drive when the shell does not know the folder.
class Win32DataFolder final : public DataFolderLocator {
  public:
    std::filesystem::path DefaultDataFolder() const override;
};

// The string value "Vorlin" under HKCU\Software\Microsoft\Windows\CurrentVersion\Run.
class Win32RunKey final : public StartupRegistration {
  public:
    void SetRunAtStartup(bool enable, const std::filesystem::path& program) override;
    bool IsRegistered() const override;
};

}  // namespace vorlin
