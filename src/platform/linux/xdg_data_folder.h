#pragma once

#include "platform/ports.h"

namespace vorlin {

// $XDG_DATA_HOME/Vorlin, or ~/.local/share/Vorlin when that is not set.
class XdgDataFolder final : public DataFolderLocator {
  public:
    std::filesystem::path DefaultDataFolder() const override;
};

// An autostart desktop entry, $XDG_CONFIG_HOME/autostart/vorlin.desktop (default
// ~/.config/autostart), that starts the program with the user's session.
class AutostartDesktopEntry final : public StartupRegistration {
  public:
    void SetRunAtStartup(bool enable, const std::filesystem::path& program) override;
    bool IsRegistered() const override;

    std::filesystem::path EntryPath() const;
};

}  // namespace vorlin
