#pragma once

#include <filesystem>
#include <string_view>

#include "platform/ports.h"

namespace vorlin {

// The names of the data files in the data folder.
inline constexpr char16_t kItemFileName[] = u"Vorlin.xml";
inline constexpr char16_t kAppFileName[] = u"Apps.xml";
inline constexpr char16_t kStatsFileName[] = u"Stats.xml";
inline constexpr char16_t kOptionsFileName[] = u"Options.xml";

// The full path of a data file: in the override folder when one is given (as with
// "-inifile"), else in the platform's data folder. The folder is created when missing,
// so a folder deleted while the program runs comes back at the next save; a folder that
// cannot be created raises std::filesystem::filesystem_error.
std::filesystem::path DataFilePath(std::u16string_view name,
                                   const std::filesystem::path& override_folder,
                                   const DataFolderLocator& locator);

// Whether the splash window is wanted, before the options are read: true unless the
// options file exists and lacks the exact text the writer produces for ShowSplash on.
bool SplashWanted(const std::filesystem::path& options_file);

// The previous generation of a data file: the same name with the extension ".bak".
std::filesystem::path BackupPath(const std::filesystem::path& file);

}  // namespace vorlin
