/*
 * Locates data files, peeks at the options file for the splash setting, and derives backup names.
 */
#include "persist/data_folder.h"

#include <fstream>
#include <string>

namespace vorlin {

std::filesystem::path DataFilePath(std::u16string_view name,
                                   const std::filesystem::path& override_folder,
                                   const DataFolderLocator& locator) {
    const std::filesystem::path folder =
        override_folder.empty() ? locator.DefaultDataFolder() : override_folder;
    std::filesystem::create_directories(folder);
    return folder / std::filesystem::path(std::u16string(name));
}

bool SplashWanted(const std::filesystem::path& options_file) {
    std::ifstream file(options_file, std::ios::binary);
    if (!file) {
        return true;
    }
    std::string joined;
    std::string line;
    while (std::getline(file, line)) {
        // Trailing carriage returns are dropped and the lines joined, so files with CRLF line
        // endings match too.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        joined += line;
    }
    // A read error counts like a missing file: the splash is shown.
    if (file.bad()) {
        return true;
    }
    return joined.find("showsplash=\"True\"") != std::string::npos;
}

// Example: Vorlin.xml becomes Vorlin.bak; a name without an extension just gains .bak.
std::filesystem::path BackupPath(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup.replace_extension(".bak");
    return backup;
}

}  // namespace vorlin
