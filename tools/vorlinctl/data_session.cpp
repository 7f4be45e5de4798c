/*
 * Builds a DataSession over a resolved data folder and turns a folder load report into an
 * exception when any file could not be read.
 */
#include "data_session.h"

#include <stdexcept>

#include "persist/data_folder.h"
#include "platform/persistence_services.h"
#include "text/utf.h"

namespace vorlin::cli {

namespace {

// Asks DataFilePath where the item file lives, passing an empty path when no folder was given, and
// takes its parent, so the folder follows the same locating rule as the data files.
std::filesystem::path ResolvedFolder(const std::optional<std::filesystem::path>& data_folder) {
    const auto locator = MakeDataFolderLocator();
    return DataFilePath(kItemFileName, data_folder.value_or(std::filesystem::path()), *locator)
        .parent_path();
}

}  // namespace

// data is built over *files and clock, so it relies on the header declaring clock and files before
// data.
DataSession::DataSession(const std::optional<std::filesystem::path>& data_folder)
    : files(MakeDurableFiles()), data(ResolvedFolder(data_folder), *files, clock) {}

void ThrowOnUnreadableFile(const DataFolderReport& report) {
    const std::u16string_view names[] = {kItemFileName, kAppFileName, kStatsFileName,
                                         kOptionsFileName};
    const LoadReport* reports[] = {&report.items, &report.apps, &report.stats, &report.options};
    // Checks items, apps, stats and options in that order and throws on the first with a failure
    // text; a file that was merely not found has no failure and passes.
    for (std::size_t index = 0; index < std::size(reports); ++index) {
        if (!reports[index]->failure.empty()) {
            throw std::runtime_error("cannot read " + Utf16ToUtf8(names[index]) + ": " +
                                     reports[index]->failure);
        }
    }
}

}  // namespace vorlin::cli
