#include "platform/linux/xdg_data_folder.h"

#include "platform/linux/posix_durable_files.h"
#include "platform/persistence_services.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace vorlin {

namespace {

// An XDG base folder from its variable, else the given folder under the home folder.
std::filesystem::path BaseFolder(const char* variable, const char* under_home) {
    if (const char* value = std::getenv(variable); value != nullptr && *value == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / under_home;
}

// A desktop entry's Exec key quotes arguments with double quotes and escapes the
// characters that are special inside them.
std::string QuotedExec(const std::string& program) {
    std::string quoted = "\"";
    for (const char character : program) {
        if (character == '"' || character == '`' || character == '$' || character == '\\') {
            quoted.push_back('\\');
        }
        quoted.push_back(character);
    }
    quoted.push_back('"');
    return quoted;
}

}  // namespace

std::filesystem::path XdgDataFolder::DefaultDataFolder() const {
    return BaseFolder("XDG_DATA_HOME", ".local/share") / "Vorlin";
}

std::filesystem::path AutostartDesktopEntry::EntryPath() const {
    return BaseFolder("XDG_CONFIG_HOME", ".config") / "autostart" / "vorlin.desktop";
}

void AutostartDesktopEntry::SetRunAtStartup(bool enable, const std::filesystem::path& program) {
    const std::filesystem::path entry = EntryPath();
    if (!enable) {
        std::error_code error;
        std::filesystem::remove(entry, error);
        if (error) {
            throw std::runtime_error("Cannot remove " + entry.string() + ": " + error.message());
        }
        return;
    }
    std::filesystem::create_directories(entry.parent_path());
    std::ofstream file(entry, std::ios::binary | std::ios::trunc);
    file << "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Vorlin\n"
            "Comment=Text expander and auto-completer\n"
         << "Exec=" << QuotedExec(program.string()) << "\n"
         << "X-GNOME-Autostart-enabled=true\n";
    file.close();
    if (!file) {
        throw std::runtime_error("Cannot write " + entry.string());
    }
}

bool AutostartDesktopEntry::IsRegistered() const {
    return std::filesystem::exists(EntryPath());
}

std::unique_ptr<DurableFiles> MakeDurableFiles() {
    return std::make_unique<PosixDurableFiles>();
}

std::unique_ptr<DataFolderLocator> MakeDataFolderLocator() {
    return std::make_unique<XdgDataFolder>();
}

std::unique_ptr<StartupRegistration> MakeStartupRegistration() {
    return std::make_unique<AutostartDesktopEntry>();
}

}  // namespace vorlin
